#include "search/orientation_code.h"

namespace dovudir {

namespace {

constexpr char kInvertedArrow = 25;

}  // namespace

const Text& shownOrientation(const Text& orientation) {
    static const Text kUpright = "R";
    static const Text kInverted = "O";
    if (orientation.size() > 1) return orientation;
    if (orientation.empty() || orientation[0] == ' ') return kUpright;
    if (orientation[0] == kInvertedArrow) return kInverted;
    return orientation;
}

}  // namespace dovudir
