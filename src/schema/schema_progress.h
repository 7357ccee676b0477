#pragma once
// The viewer's loading as the user sees it: a note in the title bar while
// the printing is read, then the note on the sheet margin.

#include "schema/schema_parts.h"
#include "search/search_progress.h"

namespace dovudir {

void loadSchemaPrintingShown(const SchemaParts& parts, const ScreenDisplay& display);

}  // namespace dovudir
