/*
 * Picks a colour mode from two environment values, turns the 16 EGA palette registers into colour
 * values for that mode and formats one such value as SGR parameters. The registers pass through
 * egaToRgb; 24-bit and 256-colour modes then convert each on its own, while ansi16Palette assigns
 * them together, because each choice narrows the later ones. A value means something only in the
 * mode it was made for, so colourParameters needs the mode that terminalPalette was given.
 */
#include "console/terminal_colours.h"

#include <limits>
#include <string_view>

#include "console/screen.h"

namespace dovudir {
namespace {

// The 16 ANSI colours as the VGA and the Linux console show them, where
// the 16 standard EGA colours are exactly the 16.
constexpr std::array<std::uint32_t, 16> kAnsiRgb = {
    0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA, 0x00AAAA, 0xAAAAAA,
    0x555555, 0xFF5555, 0x55FF55, 0xFFFF55, 0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF,
};

bool isGrey(int ansi) { return ansi == 0 || ansi == 7 || ansi == 8 || ansi == 15; }

// Squared differences are enough for comparing, so no root is taken. The largest result is 9 x 255
// x 255 = 585225, which fits any long.
long distance(std::uint32_t a, std::uint32_t b) {
    auto d = [&](int shift) {
        const long x = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
        return x * x;
    };
    return 2 * d(16) + 4 * d(8) + 3 * d(0);
}

// The nearest ANSI colour outside taken (a bit per colour); the nearest of
// all when every one is taken.
int nearestAnsi(std::uint32_t rgb, unsigned taken) {
    // With every bit set the loop would skip all 16 colours and return -1, which is no valid index
    // or shift count for the caller.
    if (taken == 0xFFFFu) taken = 0;
    int best = -1;
    long bestDistance = std::numeric_limits<long>::max();
    for (int ansi = 0; ansi < 16; ++ansi) {
        if (taken & (1u << ansi)) continue;
        const long d = distance(rgb, kAnsiRgb[static_cast<std::size_t>(ansi)]);
        // On a tie a colour replaces a grey; otherwise the earlier, lower number stays. 0x550000
        // is equally far from black and from 0xAA0000 and so becomes ANSI 1.
        const bool better = d < bestDistance || (d == bestDistance && isGrey(best) && !isGrey(ansi));
        if (better) {
            best = ansi;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace

ColourMode colourModeFor(const char* term, const char* colorterm) {
    const std::string_view name = term ? term : "";
    const std::string_view depth = colorterm ? colorterm : "";
    if (name.starts_with("linux")) return ColourMode::ansi16;
    // Tested before the name's ending, so xterm-256color with COLORTERM set to truecolor gets
    // 24-bit colour.
    if (depth == "truecolor" || depth == "24bit") return ColourMode::trueColour;
    return name.ends_with("-256color") ? ColourMode::palette256 : ColourMode::ansi16;
}

int nearest256(std::uint32_t rgb) {
    // The two EGA greys are closer on the grey ramp than in the colour cube.
    if (rgb == 0x555555) return 240;
    if (rgb == 0xAAAAAA) return 248;
    // EGA channel levels 00, 55, AA, FF sit nearest cube levels 0, 1, 3, 5.
    auto level = [](std::uint32_t channel) { return channel >= 0xFF ? 5 : channel >= 0xAA ? 3 : channel >= 0x55 ? 1 : 0; };
    // The colour cube starts at index 16, with red stepping by 36, green by 6 and blue by 1:
    // 0xAA5500 gives 16 + 108 + 6 + 0 = 130.
    return 16 + 36 * level((rgb >> 16) & 0xFF) + 6 * level((rgb >> 8) & 0xFF) + level(rgb & 0xFF);
}

std::array<int, 16> ansi16Palette(const std::array<int, 16>& egaPalette) {
    constexpr std::array<int, 16> kOrder = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 15, 5, 6};
    std::array<int, 16> ansi{};
    unsigned taken = 0;
    // Greedy: a register earlier in kOrder keeps its colour, and later ones choose around it, so
    // changing the order changes the result.
    for (std::size_t k = 0; k < kOrder.size(); ++k) {
        const auto i = static_cast<std::size_t>(kOrder[k]);
        int same = -1;
        // A register with the same EGA value as one already placed copies its ANSI colour and uses
        // up no other. With register 0 at 0 and registers 1 and 4 both at 4, register 4 copies
        // ANSI 1 from register 1.
        for (std::size_t j = 0; j < k && same < 0; ++j)
            if (egaPalette[static_cast<std::size_t>(kOrder[j])] == egaPalette[i]) same = ansi[static_cast<std::size_t>(kOrder[j])];
        ansi[i] = same >= 0 ? same : nearestAnsi(egaToRgb(egaPalette[i]), taken);
        taken |= 1u << ansi[i];
    }
    return ansi;
}

std::array<std::uint32_t, 16> terminalPalette(const std::array<int, 16>& egaPalette, ColourMode mode) {
    std::array<std::uint32_t, 16> out{};
    if (mode == ColourMode::ansi16) {
        const std::array<int, 16> ansi = ansi16Palette(egaPalette);
        for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint32_t>(ansi[i]);
        return out;
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t rgb = egaToRgb(egaPalette[i]);
        out[i] = mode == ColourMode::palette256 ? static_cast<std::uint32_t>(nearest256(rgb)) : rgb;
    }
    return out;
}

std::string colourParameters(std::uint32_t colour, bool background, ColourMode mode) {
    if (mode == ColourMode::ansi16) {
        // 30-37 and 40-47, the bright ones 90-97 and 100-107.
        const int base = (background ? 40 : 30) + (colour >= 8 ? 60 : 0);
        // The low three bits pick the hue within the normal or bright range: colour 12 gives 94 as
        // text and 104 as background.
        return std::to_string(base + static_cast<int>(colour & 7));
    }
    std::string out = background ? "48;" : "38;";
    if (mode == ColourMode::palette256) return out + "5;" + std::to_string(colour);
    return out + "2;" + std::to_string((colour >> 16) & 0xFF) + ";" + std::to_string((colour >> 8) & 0xFF) + ";" +
           std::to_string(colour & 0xFF);
}

}  // namespace dovudir
