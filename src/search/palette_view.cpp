#include "search/palette_view.h"

#include "console/screen.h"

namespace dovudir {

namespace {

// Attribute index and EGA value of every register the program sets; the
// others keep their standard values.
struct PaletteEntry {
    int index;
    int egaValue;
};
constexpr PaletteEntry kPalette[] = {
    {0, 0}, {1, 0}, {2, 0x38}, {3, 0x23}, {4, 4}, {5, 0x23}, {6, 0x38}, {7, 7}, {9, 1}, {15, 7},
};

}  // namespace

void setProgramPalette(Screen& screen) {
    for (const PaletteEntry& entry : kPalette) screen.setPalette(entry.index, entry.egaValue);
}

void showValueColours(Screen& screen, const std::optional<ValueColours>& colours) {
    if (!colours) return;
    screen.setPalette(5, colours->centre);
    screen.setPalette(6, colours->frame);
}

}  // namespace dovudir
