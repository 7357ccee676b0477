#pragma once
// One whole schema screen for the form's value and printing: the part the
// viewer and the data tool share.

#include "schema/schema_parts.h"
#include "search/search_progress.h"

namespace dovudir {

// Starts the loader afresh, draws the frame, loads the printing and draws
// the schema that view.schemaKind names on view.sheet.
void drawSchemaScreen(const SchemaParts& parts, const ScreenDisplay& display);

}  // namespace dovudir
