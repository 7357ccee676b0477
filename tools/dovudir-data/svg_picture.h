#pragma once
// Text screens as an SVG picture, to print or keep: every cell's background
// and character in the colours the screen's palette gives them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/screen.h"

namespace dovudir {

inline constexpr int kSvgCellWidth = 10;
inline constexpr int kSvgCellHeight = 20;

// "#rrggbb" of a 24-bit colour.
std::string hexColour(std::uint32_t rgb);
// A UTF-8 text as SVG's text and attributes may hold it.
std::string escapedForXml(const std::string& utf8);

// The colour a cell's character is drawn in, "#rrggbb".
using InkOf = std::function<std::string(int row, const Cell& cell)>;

// Rows 1 to lastRow of the screen's characters, top at y = top: one <text>
// for each run of characters in the same colours on a row, so that a word
// or a code can be searched and copied whole; a run ends at two blanks. Each
// character stands centred in its own cell in a <tspan> of its own, so the
// picture keeps the grid whatever the font's advance.
void addTextRuns(std::string& svg, const Screen& screen, int top, int lastRow, const InkOf& ink);

// The screens one above the other, the first at the top.
std::string svgPicture(const std::vector<Screen>& screens);

}  // namespace dovudir
