#pragma once
// The results list at the right of the main screen.

#include "text/cp865.h"

namespace dovudir {

struct ProgramState;

// Draws the list's 23 lines and its status line from the result state.
void drawResultsList(ProgramState& state);

// One frame orientation code of a line as its glyph, at the write position:
// "R" ↑, "O" ↓, "T" and "U" as themselves, anything else a blank.
void drawOrientationGlyph(ProgramState& state, char code, bool tonedDown);

}  // namespace dovudir
