#pragma once
// The search the form's Return key starts, over the program's state.

#include "search/search.h"
#include "state/program_state.h"

namespace dovudir {

class HitSink;

// Searches the form, telling watcher (where there is one) how it goes and
// handing every hit to also (where there is one); the form then holds the
// printing as searched.
void runFormSearch(ProgramState& state, SearchWatcher* watcher, HitSink* also = nullptr);

}  // namespace dovudir
