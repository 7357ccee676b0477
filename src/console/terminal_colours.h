#pragma once
// How EGA colours reach the terminal: exact 24-bit colour where the terminal
// says it has it, else the nearest entry of the xterm 256-colour table.

#include <cstdint>
#include <string>

namespace dovudir {

enum class ColourMode { trueColour, palette256 };

// From the value of COLORTERM (null when unset).
ColourMode colourModeFor(const char* colorterm);

// The xterm 256-colour index nearest to an EGA colour (0xRRGGBB with
// channels 00, 55, AA or FF). Never 0-15, which users' themes redefine.
int nearest256(std::uint32_t rgb);

// The SGR parameters for one colour, e.g. "38;2;170;0;0" or "48;5;248".
std::string colourParameters(std::uint32_t rgb, bool background, ColourMode mode);

}  // namespace dovudir
