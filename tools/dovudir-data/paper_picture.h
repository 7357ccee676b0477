#pragma once
// The viewer's screens as a page to print: an A4 page with margins, white
// paper, black and grey ink, red kept for the emphasised marks and the
// value's colour for the OF texts, no key legend, a caption on top and what
// the marks mean at the foot.

#include <string>
#include <vector>

#include "console/screen.h"

namespace dovudir {

// The page's two caption lines, in UTF-8: what the schema shows, and the
// data file it was drawn from with the day it was drawn.
struct PaperCaption {
    std::string schema, source;
};

// The screens go one above the other, a legend of the marks below them.
std::string paperPicture(const std::vector<Screen>& screens, const PaperCaption& caption);

}  // namespace dovudir
