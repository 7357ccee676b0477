#pragma once
// The search the form's Return key starts, over the program's state.

#include "search/search.h"
#include "state/program_state.h"

namespace dovudir {

class Console;
class HitSink;

// The search's progress drawn on the console and shown as it goes.
SearchDisplay consoleDisplay(Console& console);

// Searches the form, drawing progress on the display; the form then holds
// the printing as searched.
void runFormSearch(ProgramState& state, const SearchDisplay& display);
void runFormSearch(ProgramState& state, const SearchDisplay& display, HitSink& sink);

}  // namespace dovudir
