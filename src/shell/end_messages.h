#pragma once
// What the program says on standard error once its screen is gone.

#include <string>
#include <vector>

#include "shell/program.h"

namespace dovudir {

// The lines, in UTF-8, of how the run ended: the data file's error (the
// report, or the screen's line and the folder it looked in), its advice,
// and why the form is not saved; none after a run that went well.
std::vector<std::string> endMessages(const ProgramEnd& end);

}  // namespace dovudir
