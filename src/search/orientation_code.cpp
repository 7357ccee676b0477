#include "search/orientation_code.h"

namespace dovudir {

namespace {

constexpr char kInvertedArrow = 25;

}  // namespace

std::string_view shownOrientation(std::string_view orientation) {
    constexpr std::string_view kUpright = "R";
    constexpr std::string_view kInverted = "O";
    if (orientation.size() > 1) return orientation;
    if (orientation.empty() || orientation[0] == ' ') return kUpright;
    if (orientation[0] == kInvertedArrow) return kInverted;
    return orientation;
}

}  // namespace dovudir
