#include "console/terminal_colours.h"

#include <string_view>

namespace dovudir {

ColourMode colourModeFor(const char* colorterm) {
    const std::string_view value = colorterm ? colorterm : "";
    return value == "truecolor" || value == "24bit" ? ColourMode::trueColour : ColourMode::palette256;
}

int nearest256(std::uint32_t rgb) {
    // The two EGA greys are closer on the grey ramp than in the colour cube.
    if (rgb == 0x555555) return 240;
    if (rgb == 0xAAAAAA) return 248;
    // EGA channel levels 00, 55, AA, FF sit nearest cube levels 0, 1, 3, 5.
    auto level = [](std::uint32_t channel) { return channel >= 0xFF ? 5 : channel >= 0xAA ? 3 : channel >= 0x55 ? 1 : 0; };
    return 16 + 36 * level((rgb >> 16) & 0xFF) + 6 * level((rgb >> 8) & 0xFF) + level(rgb & 0xFF);
}

std::string colourParameters(std::uint32_t rgb, bool background, ColourMode mode) {
    std::string out = background ? "48;" : "38;";
    if (mode == ColourMode::palette256) return out + "5;" + std::to_string(nearest256(rgb));
    return out + "2;" + std::to_string((rgb >> 16) & 0xFF) + ";" + std::to_string((rgb >> 8) & 0xFF) + ";" +
           std::to_string(rgb & 0xFF);
}

}  // namespace dovudir
