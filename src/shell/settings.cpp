#include "shell/settings.h"

#include "shell/program_state.h"

namespace dovudir {

// Not written yet: the form starts empty and nothing is saved.
void loadSettings(ProgramState&) {}
void saveSettings(ProgramState&) {}

}  // namespace dovudir
