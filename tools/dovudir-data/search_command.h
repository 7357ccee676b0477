#pragma once
// dovudir-data search: the program's search without the screen.

#include "option_parser.h"

namespace dovudir {

const CommandSpec& searchCommandSpec();

// Exit status: 0 done, 1 the file cannot be read or is damaged, 2 a usage
// error, an unknown value or a text the form would not hold (thrown as
// UsageError).
int runSearchCommand(const ParsedOptions& options);

}  // namespace dovudir
