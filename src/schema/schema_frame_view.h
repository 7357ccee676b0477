#pragma once
// What every schema screen shows around the cells: the title bar, the key
// legend, the grid with its labels, and the note on the sheet margin.

#include <string_view>

#include "console/screen.h"
#include "state/schema_view.h"

namespace dovudir {

// Clears the screen and draws the title, the legend, the grid and the
// labels; returns the column behind the title.
int drawSchemaFrame(const SchemaView& view, std::string_view value, std::string_view printing, Screen& screen);

// "vm" with an arrow on the side where the shown sheet has its margin.
void drawMarginNote(Sheet shown, int marginSide, Screen& screen);

// Screen row and column of a cell's first line; row and column count from 1.
int cellRow(int row);
int cellCol(int col);

}  // namespace dovudir
