#include "search/search.h"

#include "state/program_state.h"

namespace dovudir {

// Not written yet: a search finds nothing and leaves the list as it was.
void runSearch(ProgramState&) {}

}  // namespace dovudir
