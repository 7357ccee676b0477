#pragma once
// What the viewer's keys choose, as changes to its records: the sheet, the
// schema, and the printing range the viewer opens on.

#include "schema/schema_parts.h"

namespace dovudir {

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

}  // namespace dovudir
