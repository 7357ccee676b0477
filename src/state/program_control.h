#pragma once
// The ways a run of the program is left: both unwind to the driver, which
// ends the process or builds a fresh state and starts again.

#include <optional>

#include "state/search_form.h"

namespace dovudir {

struct ProgramState;

// The program ends with this exit status.
struct ProgramExit {
    int status = 0;
};

// The program starts again from nothing (leaving the schema viewer), but
// for a form the viewer could not save.
struct ProgramRestart {
    std::optional<SearchForm> unsavedForm;
};

// Esc on the form: save the settings, clear the screen, end.
[[noreturn]] void quitProgram(ProgramState& state);
// Leaving the schema viewer: close the files and start again from nothing.
[[noreturn]] void restartProgram(ProgramState& state);

}  // namespace dovudir
