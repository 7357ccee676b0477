#pragma once
// The per-printing sheet schemas.

#include "schema/schema_parts.h"

namespace dovudir {

class Console;
struct ProgramState;
class RunControl;

// The viewer's records in the whole state, the form's printing range among them.
SchemaParts schemaPartsOf(ProgramState& state);

// What opening the viewer does, the settings saved: the oval schema of sheet
// A, or of the single sheet, of printingFrom snapped to the first of a joint
// printing; the frame setting is read anew.
void openSchemaView(const SchemaParts& parts);

// The keys A, B, O and R: each true when the viewer draws the schema again,
// which is always but for A and B on a single sheet.
bool chooseSheetA(SchemaView& view);
bool chooseSheetB(SchemaView& view);
bool showOvals(SchemaView& view);
bool showFrames(SchemaView& view);

// Shows the schemas of the form's value; never returns: leaving it starts
// the program again, which reloads the form saved on entry.
[[noreturn]] void runSchemaViewer(ProgramState& state, Console& console, RunControl& control);

}  // namespace dovudir
