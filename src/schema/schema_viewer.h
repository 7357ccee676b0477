#pragma once
// The per-printing sheet schemas.

namespace dovudir {

struct ProgramState;

// Shows the schemas of the form's value; never returns: leaving it starts
// the program again, which reloads the form saved on entry.
[[noreturn]] void runSchemaViewer(ProgramState& state);

}  // namespace dovudir
