#pragma once
// What a code page 865 byte is sent to the terminal as: its UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace dovudir {

// UTF-8 of every code page 865 byte; a control code never goes out raw.
// Code page 865 maps into the first 64K code points: three bytes at most.
struct Utf8Glyph {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
};
const std::array<Utf8Glyph, 256>& glyphs();

// Printable ASCII goes out as it is, without a look at the glyph table.
inline void appendGlyph(std::string& out, unsigned char ch) {
    if (ch >= 0x20 && ch < 0x7F) {
        out += static_cast<char>(ch);
    } else {
        const Utf8Glyph& glyph = glyphs()[ch];
        out.append(glyph.bytes.data(), glyph.length);
    }
}

// A blank shows no foreground: any text colour will do for it.
inline bool isBlank(unsigned char ch) { return ch == ' ' || ch == 0; }

}  // namespace dovudir
