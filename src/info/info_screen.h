#pragma once
// The help page: what the form's rows accept and which keys do what.

namespace dovudir {

struct ProgramState;

// Shows the page until a key is pressed, then redraws the search form.
void showInfoScreen(ProgramState& state);

}  // namespace dovudir
