#pragma once
// The ways a run of the program is left, and what the form and the viewer
// ask of the shell that runs them. Both ways out unwind to the driver, which
// ends the process or builds a fresh state and starts again.

#include <optional>

#include "state/search_form.h"

namespace dovudir {

// The program ends with this exit status.
struct ProgramExit {
    int status = 0;
};

// The program starts again from nothing (leaving the schema viewer), but
// for a form the viewer could not save.
struct ProgramRestart {
    std::optional<SearchForm> unsavedForm;
};

// The shell's side of a run: keeping the form between runs and ending the
// run. The form and the viewer call it; the shell decides what each means.
class RunControl {
public:
    virtual ~RunControl() = default;
    // Writes the form to the settings file; ioErrorFlag is 1 when it could not.
    virtual void saveForm(const SearchForm& form, int& ioErrorFlag) = 0;
    // Esc on the form.
    [[noreturn]] virtual void quit() = 0;
    // Leaving the schema viewer.
    [[noreturn]] virtual void restart() = 0;
};

}  // namespace dovudir
