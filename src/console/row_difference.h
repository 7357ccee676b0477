#pragma once
// Where two rows of screen cells differ, found a word of memory at a time.

#include "console/screen.h"

namespace dovudir {

// The columns of the first and the last cell in which two rows of
// Screen::kCols cells differ; false when they are the same.
bool differingColumns(const Cell* now, const Cell* was, int& from, int& to);

}  // namespace dovudir
