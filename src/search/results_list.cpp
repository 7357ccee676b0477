#include "search/results_list.h"

#include "shell/program_state.h"

namespace dovudir {

// Not written yet: the list area stays as the main screen drew it.
void drawResultsList(ProgramState&) {}

}  // namespace dovudir
