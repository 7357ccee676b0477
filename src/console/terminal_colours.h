#pragma once
// How EGA colours reach the terminal: exact 24-bit colour where the terminal
// says it has it, the nearest entry of the xterm 256-colour table where its
// name says so, else the nearest of the 16 ANSI colours.

#include <array>
#include <cstdint>
#include <string>

namespace dovudir {

enum class ColourMode { trueColour, palette256, ansi16 };

// From the values of TERM and COLORTERM (null when unset). The Linux
// console gets the 16 colours whatever COLORTERM says.
ColourMode colourModeFor(const char* term, const char* colorterm);

// The xterm 256-colour index nearest to an EGA colour (0xRRGGBB with
// channels 00, 55, AA or FF). Never 0-15, which users' themes redefine.
int nearest256(std::uint32_t rgb);

// The ANSI colour (0-7 normal, 8-15 bright) each of the 16 palette
// registers (6-bit EGA values) shows as. Each takes its nearest, by
// 2dR^2 + 4dG^2 + 3dB^2 against the VGA look of the 16, a colour before
// black, grey or white and then the lower number on a tie. Registers whose
// EGA colours differ get different ANSI colours while any are left: 5 and
// 6, the current value's colours, choose last, from what the others left.
std::array<int, 16> ansi16Palette(const std::array<int, 16>& egaPalette);

// What a palette register shows as on the terminal in a mode: 0xRRGGBB,
// a 256-colour index or an ANSI colour. Two registers show alike exactly
// when these are equal.
std::array<std::uint32_t, 16> terminalPalette(const std::array<int, 16>& egaPalette, ColourMode mode);

// The SGR parameters for one colour of terminalPalette, e.g. "38;2;170;0;0",
// "48;5;248", "31" or "100".
std::string colourParameters(std::uint32_t colour, bool background, ColourMode mode);

}  // namespace dovudir
