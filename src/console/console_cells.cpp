/*
 * Converts each screen cell to a glyph and attribute, and compares it with the one kept from the
 * last frame to find the changed rectangle. Attributes hold palette register numbers, which the
 * colour table turns into colours. So a palette change alone alters a cell only where its text
 * becomes hidden or visible.
 */
#include "console/console_cells.h"

#include <algorithm>

namespace dovudir {

ConsoleCell consoleCellOf(const Cell& cell, const std::array<int, 16>& egaPalette) {
    const bool hidden = egaPalette[cell.fg & 15u] == egaPalette[cell.bg & 7u];
    // Every glyph of the table lies in the Basic Multilingual Plane: one UTF-16 unit.
    const char32_t glyph = hidden ? U' ' : cp865Glyphs[cell.ch];
    return {static_cast<char16_t>(glyph), static_cast<std::uint16_t>((cell.fg & 15) | ((cell.bg & 7) << 4))};
}

std::array<std::uint32_t, 16> consoleColourTable(const std::array<int, 16>& egaPalette) {
    std::array<std::uint32_t, 16> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const std::uint32_t rgb = egaToRgb(egaPalette[i]);
        // Red and blue change places: 0xAA5500 becomes 0x0055AA.
        table[i] = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | (rgb >> 16);
    }
    return table;
}

std::optional<CellBlock> ConsoleFrame::update(const Screen& screen) {
    // Starts inside out, so the first changed cell sets all four edges, and a bottom still at -1
    // means nothing changed.
    CellBlock changed{Screen::kRows, Screen::kCols, -1, -1};
    const auto& cells = screen.cells();
    for (int row = 0; row < Screen::kRows; ++row) {
        for (int col = 0; col < Screen::kCols; ++col) {
            const auto i = static_cast<std::size_t>(row * Screen::kCols + col);
            const ConsoleCell now = consoleCellOf(cells[i], screen.paletteRegisters());
            if (known_ && now == cells_[i]) continue;
            cells_[i] = now;
            changed.top = std::min(changed.top, row);
            changed.bottom = std::max(changed.bottom, row);
            changed.left = std::min(changed.left, col);
            changed.right = std::max(changed.right, col);
        }
    }
    known_ = true;
    if (changed.bottom < 0) return std::nullopt;
    return changed;
}

}  // namespace dovudir
