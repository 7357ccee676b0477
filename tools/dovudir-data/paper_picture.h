#pragma once
// The viewer's screens as a page to print: an A4 page with margins, white
// paper, black and grey ink, red kept for the emphasised marks and the
// value's colour for the OF texts, no key legend, a caption line on top.

#include <string>
#include <vector>

#include "console/screen.h"

namespace dovudir {

// caption is UTF-8; the screens go one above the other.
std::string paperPicture(const std::vector<Screen>& screens, const std::string& caption);

}  // namespace dovudir
