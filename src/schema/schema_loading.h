#pragma once
// Driving the loader up to the printing the viewer shows.

#include <functional>
#include <string_view>

#include "datafile/loader_parts.h"
#include "schema/schema_parts.h"
#include "state/schema_view.h"
#include "text/cp865.h"

namespace dovudir {

// Derives the view's printing bounds from printingFrom (which the start
// table may rewrite, "8ø" printing 10 to "9b-10") and starts a new pass over
// the value's block. When the file holds no block for the value the tables
// are emptied, so that the schema shows an empty grid.
void startSchemaPass(SchemaView& view, const LoaderParts& parts, std::string_view value, Text& printingFrom);

// Loads up to the wanted printing and applies the data corrections;
// beforeEachLoad (where given) is told before every printing is read, for
// whoever shows the progress.
void loadSchemaPrinting(const SchemaParts& parts, const std::function<void()>& beforeEachLoad = {});

}  // namespace dovudir
