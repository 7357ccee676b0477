#pragma once
// The cells of the two schemas, drawn from the position tables.

#include "console/screen.h"
#include "schema/schema_parts.h"

namespace dovudir {

// Per position: orientation mark, OM, and OF on the second line. The marks
// stand out against the majority orientation of the sheet shown.
void drawOvalSchema(const SchemaParts& parts, Screen& screen);
// The setting caption in the title behind titleEndCol, then per position:
// orientation mark, RM, and RF on the second line.
void drawFrameSchema(const SchemaParts& parts, int titleEndCol, Screen& screen);

}  // namespace dovudir
