#pragma once
// Writing the 24-column lines of a position, for the demonstration data and
// for tests that make data files.

#include <string_view>

#include "text/cp865.h"

namespace dovudir {

// A position line laid out in its columns: code 1-5, combine mark 6,
// orientation 7, mark 8, the type (OM or RM) in 11-14 and the code (OF or
// RF) in 19-24.
Text positionLine(std::string_view code, char combine, char orientation, char mark, std::string_view type,
                  std::string_view ofOrRf);

}  // namespace dovudir
