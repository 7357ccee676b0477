/*
 * Keeps an 80 x 25 grid of character cells in memory and draws text into it at a write position,
 * in the current colours. Both write overloads clip through landsOnRow, store the cells, mark the
 * row in written_ and move the column on through columnAfter. The marks pile up until
 * takeWrittenRows empties them, so code that changes cells_ must set them too, or a presenter that
 * compares only marked rows misses the change. The palette and cursor setters touch no cells and
 * mark nothing.
 */
#include "console/screen.h"

#include <algorithm>
#include <limits>

namespace dovudir {

// Bits 0-2 add two thirds to blue, green and red, bits 3-5 one third. Value 20 has bits 2 and 4
// set: red 170, green 85, blue 0, so 0xAA5500.
std::uint32_t egaToRgb(int v) {
    auto channel = [v](int twoThirdsBit, int oneThirdBit) {
        return static_cast<std::uint32_t>(170 * ((v >> twoThirdsBit) & 1) + 85 * ((v >> oneThirdBit) & 1));
    };
    return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

// The caller keeps row in 1-25 and col in 1-80, as nothing is clipped here; row 2, column 1 is
// index 80.
const Cell& Screen::at(int row, int col) const {
    return cells_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
}

// Clips on the right only, so row and col must already lie on the screen. Column 79 with len 5
// gives two characters.
Text Screen::textAt(int row, int col, int len) const {
    Text out;
    for (int c = col; c < col + len && c <= kCols; ++c) out.push_back(static_cast<char>(at(row, c).ch));
    return out;
}

void Screen::setColour(int fg, int bg) {
    setForeground(fg);
    setBackground(bg);
}
void Screen::setForeground(int fg) { fg_ = fg & 15; }
void Screen::setBackground(int bg) { bg_ = bg & 7; }

// Takes positions off the screen as well; the write that follows does the clipping.
void Screen::moveTo(int row, int col) {
    row_ = row;
    col_ = col;
}

namespace {

// Where a write of length cells from column first lands on a row: the
// columns from and to, false when none of it does.
bool landsOnRow(int row, long long first, long long length, long long& from, long long& to) {
    // Worked out in long long, so a column near the limits of int cannot overflow. Text of 5 from
    // column -2 ends at column 2 and lands on columns 1 to 2.
    const long long last = first + length - 1;
    if (length < 1 || row < 1 || row > Screen::kRows || last < 1 || first > Screen::kCols) return false;
    from = std::max<long long>(first, 1);
    to = std::min<long long>(last, Screen::kCols);
    return true;
}

// The column is kept as an int, so it stops at the limits of int instead of wrapping back onto the
// screen.
int columnAfter(long long first, std::size_t length) {
    return static_cast<int>(std::clamp<long long>(first + static_cast<long long>(length), std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

}  // namespace

void Screen::write(std::string_view text) {
    // Only the part that lands inside the screen is stored; the cursor moves
    // on by the whole text all the same.
    const long long first = col_;
    long long from = 0, to = 0;
    if (landsOnRow(row_, first, static_cast<long long>(text.size()), from, to)) {
        Cell* cell = &cells_[static_cast<std::size_t>((row_ - 1) * kCols + (from - 1))];
        const auto fg = static_cast<std::uint8_t>(fg_);
        const auto bg = static_cast<std::uint8_t>(bg_);
        // Indexing by c - first skips what fell left of column 1: from column -2, column 1 gets
        // text[3].
        for (long long c = from; c <= to; ++c, ++cell)
            *cell = Cell{static_cast<unsigned char>(text[static_cast<std::size_t>(c - first)]), fg, bg};
        written_.rows |= std::uint32_t{1} << (row_ - 1);
    }
    col_ = columnAfter(first, text.size());
}

void Screen::write(std::string_view text, std::span<const std::uint8_t> foregrounds) {
    const long long first = col_;
    long long from = 0, to = 0;
    if (landsOnRow(row_, first, static_cast<long long>(text.size()), from, to)) {
        Cell* cell = &cells_[static_cast<std::size_t>((row_ - 1) * kCols + (from - 1))];
        const auto bg = static_cast<std::uint8_t>(bg_);
        const auto begin = static_cast<std::size_t>(from - first), end = static_cast<std::size_t>(to - first) + 1;
        // Index in text where the given colours run out, held within the visible part. With begin
        // 3 and end 5, four colours reach one visible character and two colours reach none.
        const std::size_t coloured = std::clamp(foregrounds.size(), begin, end);
        std::size_t k = begin;
        for (; k < coloured; ++k, ++cell)
            *cell = Cell{static_cast<unsigned char>(text[k]), static_cast<std::uint8_t>(foregrounds[k] & 15), bg};
        for (; k < end; ++k, ++cell) *cell = Cell{static_cast<unsigned char>(text[k]), static_cast<std::uint8_t>(fg_), bg};
        written_.rows |= std::uint32_t{1} << (row_ - 1);
    }
    col_ = columnAfter(first, text.size());
}

void Screen::writeAt(int row, int col, std::string_view text) {
    moveTo(row, col);
    write(text);
}

void Screen::endLine() {
    ++row_;
    col_ = 1;
}

void Screen::clear() {
    for (Cell& cell : cells_) cell = Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
    written_.rows = Screen::kEveryRow;
    moveTo(1, 1);
}

void Screen::placeCursor(int row, int col) {
    cursorRow_ = row;
    cursorCol_ = col;
}

void Screen::setCursorShape(int startLine, int endLine) {
    cursorStart_ = startLine;
    cursorEnd_ = endLine;
}

void Screen::setPalette(int index, int egaValue) { palette_[static_cast<std::size_t>(index & 15)] = egaValue & 63; }

}  // namespace dovudir
