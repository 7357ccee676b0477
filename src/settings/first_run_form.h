#pragma once
// The search form of a first start, when there is no settings file yet: a
// pair of 4 øre stamps of printings 65 to 70, RM "D" and "A". Its value also
// stands in for an empty value in the file.

#include <array>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

struct FirstRunForm {
    std::string_view value;
    std::string_view printingFrom;
    std::string_view printingTo;
    std::array<std::string_view, 2> frameTypes;  // RM of stamps 1 and 2
    int stampCount;
};

inline constexpr FirstRunForm kFirstRunForm{"4ø"_cp, "65", "70", {"D", "A"}, 2};

}  // namespace dovudir
