#pragma once
// The per-printing sheet schemas.

#include "schema/schema_choices.h"
#include "schema/schema_parts.h"

namespace dovudir {

class Console;
struct ProgramState;
class RunControl;

// The viewer's records in the whole state, the form's printing range among them.
SchemaParts schemaPartsOf(ProgramState& state);

// Shows the schemas of the form's value; never returns: leaving it starts
// the program again, which reloads the form saved on entry.
[[noreturn]] void runSchemaViewer(ProgramState& state, Console& console, RunControl& control);

}  // namespace dovudir
