#pragma once
// dovudir-data search: the program's search without the screen.

#include <string>
#include <vector>

namespace dovudir {

// args are those after "search". Exit status: 0 done, 1 the file cannot be
// read or is damaged, 2 a usage error, an unknown value or a text the form
// would not hold.
int runSearchCommand(const std::vector<std::string>& args);

}  // namespace dovudir
