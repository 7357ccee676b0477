#pragma once
// One printing of one value, as the fixed tables of the issue name it: the
// value text ("4ø") and the printing text ("11b"), each compared exactly,
// case included. Kept apart, so that "4ø" with "11b" is never the same key
// as another value and printing that happen to read alike when run together.

#include <string_view>

namespace dovudir {

struct PrintingKey {
    std::string_view value;
    std::string_view printing;

    friend constexpr bool operator==(const PrintingKey&, const PrintingKey&) = default;
};

}  // namespace dovudir
