#pragma once
// What the viewer's operations read and write: its own view, the loader's
// parts, and the form's value and printing range. The viewer moves the
// range to the printing it shows (snapped to the first of a joint printing).

#include "datafile/loader_parts.h"
#include "state/schema_view.h"
#include "text/cp865.h"

namespace dovudir {

struct SchemaParts {
    SchemaView& view;
    LoaderParts loader;
    const Text& value;
    Text& printingFrom;
    Text& printingTo;
};

}  // namespace dovudir
