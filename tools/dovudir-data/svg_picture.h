#pragma once
// Text screens as an SVG picture, to print or keep: every cell's background
// and character in the colours the screen's palette gives them.

#include <cstdint>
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

// The screens one above the other, the first at the top.
std::string svgPicture(const std::vector<Screen>& screens);

}  // namespace dovudir
