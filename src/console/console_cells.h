#pragma once
// What a console made of character cells (the Windows console) is given to
// show a Screen: each cell as a UTF-16 glyph and a PC attribute, the block
// of cells changed since the last frame, and the palette as its colour
// table. Pure: nothing here touches a console.

#include <array>
#include <cstdint>
#include <optional>

#include "console/screen.h"

namespace dovudir {

struct ConsoleCell {
    char16_t glyph = u' ';
    std::uint16_t attribute = 0x07;  // text colour in bits 0-3, background in 4-6
    bool operator==(const ConsoleCell&) const = default;
};

// Glyphs as the terminal shows them (code 0 a space, 1-31 and 127 the PC's
// pictures); the attribute as the PC's, whose colour numbers the console's
// colour table has too. Text whose colour the palette makes its
// background's is a blank, as on the terminal: a selection never copies
// what is hidden, nor does a console that keeps colours of its own show it.
ConsoleCell consoleCellOf(const Cell& cell, const std::array<int, 16>& egaPalette);

// The colour table (0x00BBGGRR, COLORREF) that shows each palette register
// as the EGA shows it.
std::array<std::uint32_t, 16> consoleColourTable(const std::array<int, 16>& egaPalette);

// Rows and columns from 0, both ends included.
struct CellBlock {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const CellBlock&) const = default;
};

// The console's picture as last sent, to send only the block that changed.
class ConsoleFrame {
public:
    static constexpr int kCells = Screen::kRows * Screen::kCols;

    // Takes the screen's cells as its palette shows them; returns the smallest block holding every
    // cell that differs from the last frame (all of them after forget),
    // nullopt when none do. The whole picture is then in cells().
    std::optional<CellBlock> update(const Screen& screen);
    // The console's picture is lost (resized, cleared): the next update
    // gives the whole screen.
    void forget() { known_ = false; }
    // Row by row, 80 to a row.
    const std::array<ConsoleCell, kCells>& cells() const { return cells_; }

private:
    std::array<ConsoleCell, kCells> cells_{};
    bool known_ = false;
};

}  // namespace dovudir
