#pragma once
// dovudir-data schema: a printing's schema as the viewer draws it, as text.

#include <string>
#include <vector>

namespace dovudir {

// Runs the command on its arguments (those after "schema"); the exit status.
int runSchemaCommand(const std::vector<std::string>& args);

}  // namespace dovudir
