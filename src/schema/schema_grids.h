#pragma once
// The cells of the two schemas, drawn from the position tables.

#include "console/screen.h"
#include "schema/schema_parts.h"

namespace dovudir {

// Per position: orientation mark, OM, and OF on the second line. Both set
// view.invertedMajority for the sheet shown.
void drawOvalSchema(const SchemaParts& parts, Screen& screen);
// The setting caption in the title, then per position: orientation mark,
// RM, and RF on the second line.
void drawFrameSchema(const SchemaParts& parts, Screen& screen);

}  // namespace dovudir
