#pragma once
// One whole schema screen for the form's value and printing: the part the
// viewer and the data tool share.

namespace dovudir {

struct ProgramState;

// Starts the loader afresh, draws the frame, loads the printing and draws
// the schema that view.schemaKind names on view.sheet.
void drawSchemaScreen(ProgramState& state);

}  // namespace dovudir
