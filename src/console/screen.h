#pragma once
// The 80 x 25 PC text screen: cells of code page 865 bytes with colour
// attribute indices, a write position, a text cursor and 16 EGA palette
// registers. Every screen of the program draws into one of these; the
// console presents it.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "text/cp865.h"

namespace dovudir {

struct Cell {
    unsigned char ch = ' ';
    std::uint8_t fg = 7;  // attribute index 0-15
    std::uint8_t bg = 0;  // attribute index 0-7
    bool operator==(const Cell&) const = default;
};

// 0xRRGGBB of a 6-bit EGA colour value: each channel is 170 x its
// two-thirds bit + 85 x its one-third bit.
std::uint32_t egaToRgb(int egaValue);

// Standard EGA palette register contents.
inline constexpr std::array<int, 16> kStandardEgaPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                            56, 57, 58, 59, 60, 61, 62, 63};

class Screen {
public:
    static constexpr int kRows = 25;
    static constexpr int kCols = 80;
    // A set of rows, bit r - 1 for row r.
    static constexpr std::uint32_t kEveryRow = (std::uint32_t{1} << kRows) - 1;

    // Rows and columns count from 1.
    const Cell& at(int row, int col) const;
    // The characters of one row from col on, len cells (clipped at column 80).
    Text textAt(int row, int col, int len) const;
    Text rowText(int row) const { return textAt(row, 1, kCols); }

    void setColour(int fg, int bg);
    void setForeground(int fg);
    void setBackground(int bg);
    int foreground() const { return fg_; }
    int background() const { return bg_; }

    // Write position: where the next write puts its first character.
    void moveTo(int row, int col);
    int writeRow() const { return row_; }
    int writeCol() const { return col_; }
    // Writes at the write position and moves it behind the text; cells past
    // column 80 or below row 25 are dropped (the screen never scrolls).
    void write(std::string_view text);
    void writeAt(int row, int col, std::string_view text);
    // The same with a text colour for each character (wrapping as
    // setForeground's does), in the current background; characters past
    // the colours given take the current text colour, which stays.
    void write(std::string_view text, std::span<const std::uint8_t> foregrounds);
    // "End the output line": column 1 of the next row.
    void endLine();
    // Every cell becomes a space in the current colours; position 1, 1.
    void clear();

    void showCursor(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    void placeCursor(int row, int col);
    int cursorRow() const { return cursorRow_; }
    int cursorCol() const { return cursorCol_; }
    void setCursorShape(int startLine, int endLine);
    int cursorStart() const { return cursorStart_; }
    int cursorEnd() const { return cursorEnd_; }

    void setPalette(int index, int egaValue);
    int palette(int index) const { return palette_[static_cast<std::size_t>(index & 15)]; }
    const std::array<int, 16>& paletteRegisters() const { return palette_; }
    // 0xRRGGBB that an attribute index shows now.
    std::uint32_t colourOf(int index) const { return egaToRgb(palette(index)); }

    const std::array<Cell, kRows * kCols>& cells() const { return cells_; }

    // The rows written since they were last taken (all at first): every
    // other row holds the cells it held then. The console takes them as it
    // presents the screen, so its renderer compares only these rows.
    std::uint32_t writtenRows() const { return written_.rows; }
    std::uint32_t takeWrittenRows() { return std::exchange(written_.rows, 0); }

private:
    // A screen copied into the place of another may differ from it in any
    // row, so a copy counts every row written.
    struct WrittenRows {
        std::uint32_t rows = kEveryRow;
        WrittenRows() = default;
        WrittenRows(const WrittenRows&) {}
        WrittenRows& operator=(const WrittenRows&) {
            rows = kEveryRow;
            return *this;
        }
    };

    std::array<Cell, kRows * kCols> cells_{};
    WrittenRows written_;
    std::array<int, 16> palette_ = kStandardEgaPalette;
    int fg_ = 7, bg_ = 0;
    int row_ = 1, col_ = 1;
    bool cursorVisible_ = true;
    int cursorRow_ = 1, cursorCol_ = 1;
    int cursorStart_ = 6, cursorEnd_ = 7;
};

}  // namespace dovudir
