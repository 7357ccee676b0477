#pragma once
// The "X" directives that turn, shift and clear the position tables.

#include "datafile/position_tables.h"

namespace dovudir {

// Applies directive n to the table: 0 clears it, 2-10 move rows or whole
// sheets (the frame table's orientations turn with them), any other number
// changes nothing. Special positions 201-240 never move.
void transformTable(OvalTable& table, int n);
void transformTable(FrameTable& table, int n);

// True for the numbers that change a table: 0 and 2-10.
bool changesTable(int n);

}  // namespace dovudir
