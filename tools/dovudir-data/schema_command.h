#pragma once
// dovudir-data schema: a printing's schema as the viewer draws it, as text
// or as a picture.

#include "option_parser.h"

namespace dovudir {

const CommandSpec& schemaCommandSpec();

// Exit status: 0 done, 1 the file cannot be read or written; usage errors
// are thrown as UsageError.
int runSchemaCommand(const ParsedOptions& options);

}  // namespace dovudir
