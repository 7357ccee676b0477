#include "console/screen.h"

#include <algorithm>
#include <limits>

namespace dovudir {

std::uint32_t egaToRgb(int v) {
    auto channel = [v](int twoThirdsBit, int oneThirdBit) {
        return static_cast<std::uint32_t>(170 * ((v >> twoThirdsBit) & 1) + 85 * ((v >> oneThirdBit) & 1));
    };
    return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

const Cell& Screen::at(int row, int col) const {
    return cells_[static_cast<std::size_t>((row - 1) * kCols + (col - 1))];
}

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

void Screen::moveTo(int row, int col) {
    row_ = row;
    col_ = col;
}

void Screen::write(std::string_view text) {
    // Only the part that lands inside the screen is stored; the cursor moves
    // on by the whole text all the same.
    const long long first = col_;
    const long long last = first + static_cast<long long>(text.size()) - 1;
    if (row_ >= 1 && row_ <= kRows && last >= 1 && first <= kCols) {
        const long long from = std::max<long long>(first, 1);
        const long long to = std::min<long long>(last, kCols);
        Cell* cell = &cells_[static_cast<std::size_t>((row_ - 1) * kCols + (from - 1))];
        const auto fg = static_cast<std::uint8_t>(fg_);
        const auto bg = static_cast<std::uint8_t>(bg_);
        for (long long c = from; c <= to; ++c, ++cell)
            *cell = Cell{static_cast<unsigned char>(text[static_cast<std::size_t>(c - first)]), fg, bg};
        written_.rows |= std::uint32_t{1} << (row_ - 1);
    }
    col_ = static_cast<int>(std::clamp<long long>(last + 1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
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
