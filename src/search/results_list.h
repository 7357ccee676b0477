#pragma once
// The results list at the right of the main screen.

namespace dovudir {

struct ProgramState;

// Draws the list's 23 lines and its status line from the result state.
void drawResultsList(ProgramState& state);

}  // namespace dovudir
