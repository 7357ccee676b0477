#pragma once
// The frame orientation codes that the form asks for and the list shows.

#include <string_view>

namespace dovudir {

inline constexpr char kInvertedArrow = 25;

// "" and " " read "R" (upright), character 25 reads "O" (inverted); every
// other code stands as it is. The tables keep the frame reader's own codes,
// which its "X" lines flip. In line: every hit line reads three.
inline std::string_view shownOrientation(std::string_view orientation) {
    if (orientation.size() > 1) return orientation;
    if (orientation.empty() || orientation[0] == ' ') return "R";
    if (orientation[0] == kInvertedArrow) return "O";
    return orientation;
}

}  // namespace dovudir
