#pragma once
// The frame orientation codes that the form asks for and the list shows.

#include <string_view>

namespace dovudir {

// "" and " " read "R" (upright), character 25 reads "O" (inverted); every
// other code stands as it is. The tables keep the frame reader's own codes,
// which its "X" lines flip.
std::string_view shownOrientation(std::string_view orientation);

}  // namespace dovudir
