#pragma once
// Strict UTF-8 decoding, one character at a time: the "_cp" literals, the
// data tool's source texts and the terminal's input all read UTF-8 this way.
// And the UTF-8 of one code point, for the tables of glyphs.

#include <array>
#include <cstddef>
#include <string_view>

namespace dovudir {

struct Utf8Step {
    std::size_t consumed = 0;  // 0: the character is not complete yet
    long codePoint = -1;       // -1: malformed, the consumed bytes are dropped
};

// Decodes the character at the front of bytes (which is not empty).
// Overlong forms, surrogates, values above U+10FFFF and bytes that cannot
// start a character are malformed; a malformed character takes its lead and
// continuation bytes but not the byte that broke it, so decoding stays in
// step. A character cut off by the end of bytes is malformed when complete
// is set; otherwise nothing is consumed, as the rest may still arrive.
constexpr Utf8Step decodeUtf8(std::string_view bytes, bool complete = true) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {1, lead};
    if (lead < 0xC2 || lead > 0xF4) return {1, -1};

    const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    long codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (i >= bytes.size()) return {complete ? i : 0, -1};
        // The second byte's range is what rules out overlong forms,
        // surrogates and values above U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (i == 1) {
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        const unsigned char next = byte(i);
        if (next < low || next > high) {
            std::size_t end = i;
            while (end < length && end < bytes.size() && (byte(end) & 0xC0) == 0x80) ++end;
            return {end, -1};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {length, codePoint};
}

struct Utf8Bytes {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
};

// The UTF-8 of a code point up to U+10FFFF.
constexpr Utf8Bytes encodeUtf8(char32_t cp) {
    Utf8Bytes g;
    if (cp < 0x80) {
        g.bytes = {static_cast<char>(cp)};
        g.length = 1;
    } else if (cp < 0x800) {
        g.bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        g.length = 2;
    } else if (cp < 0x10000) {
        g.bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (cp & 0x3F))};
        g.length = 3;
    } else {
        g.bytes = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                   static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
        g.length = 4;
    }
    return g;
}

}  // namespace dovudir
