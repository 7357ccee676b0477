#pragma once
// The search the form's Return key starts, over the program's state.

#include "state/program_state.h"

namespace dovudir {

class HitSink;

// Searches the form, drawing progress on the program's console; the form
// then holds the printing as searched.
void runFormSearch(ProgramState& state);
void runFormSearch(ProgramState& state, HitSink& sink);

}  // namespace dovudir
