#pragma once
// The program's colours on a screen: the palette start-up sets, and the
// current value's two stamp colours on top of it.

#include <optional>

#include "search/value_catalogue.h"

namespace dovudir {

class Screen;

void setProgramPalette(Screen& screen);

// Palette registers 5 and 6 to the value's colours; none leaves them as they are.
void showValueColours(Screen& screen, const std::optional<ValueColours>& colours);

}  // namespace dovudir
