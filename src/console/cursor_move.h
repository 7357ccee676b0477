#pragma once
// The shortest bytes that move a terminal's cursor to a cell.

#include <cstddef>
#include <string>

namespace dovudir {

// The shortest of an absolute move and the relative ones from where the
// cursor stands (row and column 0 where that is not known), added to out.
void appendCursorMove(std::string& out, int fromRow, int fromCol, int row, int col);
// The number of bytes that move takes.
std::size_t cursorMoveLength(int fromRow, int fromCol, int row, int col);

}  // namespace dovudir
