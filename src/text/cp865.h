#pragma once
// Code page 865 is the program's own character set: every text inside the
// program is a byte string in it. Only the terminal layer speaks UTF-8.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text/utf8.h"

namespace dovudir {

using Text = std::string;  // code page 865 bytes

// Unicode code point shown for each code page 865 byte (codes 1-31 and 127
// are the PC glyphs, 0 shows as a space).
extern const std::array<char32_t, 256> cp865Glyphs;

namespace detail {
constexpr std::array<char32_t, 256> kGlyphs = {
#include "cp865_table.inc"
};

constexpr int cp865ByteOf(char32_t cp) {
    if (cp < 128 && cp >= 32) return static_cast<int>(cp);
    for (int i = 0; i < 256; ++i)
        if (kGlyphs[static_cast<std::size_t>(i)] == cp) return i;
    if (cp == 0x25B6) return 16;  // some tables draw 16 and 17 with these
    if (cp == 0x25C0) return 17;
    if (cp < 32) return static_cast<int>(cp);
    return -1;
}

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    std::size_t length = 0;
    consteval Utf8Literal(const char (&s)[N]) {
        std::string_view in(s, N - 1);
        std::size_t i = 0;
        while (i < in.size()) {
            const Utf8Step step = decodeUtf8(in.substr(i));
            i += step.consumed;
            const long cp = step.codePoint;
            int byte = cp < 0 ? -1 : cp865ByteOf(static_cast<char32_t>(cp));
            if (byte < 0) throw "character without a code page 865 byte";
            bytes[length++] = static_cast<char>(byte);
        }
    }
};

template <Utf8Literal L>
struct Cp865Storage {
    static constexpr Utf8Literal<sizeof(L.bytes)> value = L;
};
}  // namespace detail

// Converts any UTF-8 text to code page 865; characters without a byte there
// are dropped.
Text utf8ToCp865(std::string_view utf8);
// Converts a code page 865 text to UTF-8, low codes as their glyphs.
std::string cp865ToUtf8(std::string_view cp865);
// The same written at out, which has room for four bytes a character, for
// output built a line at a time; returns the end of what was written.
char* writeCp865AsUtf8(std::string_view cp865, char* out);
// 0x80 in each of the eight bytes that is not a printable ASCII character
// (32 to 126), which UTF-8 writes as the same byte; 0 in the others.
inline std::uint64_t notPlainAscii(std::uint64_t bytes) {
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    constexpr std::uint64_t kEach = 0x0101010101010101u;
    // Each sum of the low seven bits stays within its byte: +96 reaches 128
    // from 32 on, +1 from 127 on.
    const std::uint64_t low = bytes & ~kHigh;
    return (bytes & kHigh) | (~(low + 0x60 * kEach) & kHigh) | ((low + kEach) & kHigh);
}
// The UTF-8 of one code page 865 byte, from a table made at compile time.
std::string_view cp865GlyphAsUtf8(unsigned char byte);
// The code page 865 byte of a code point, or -1.
int cp865ByteOf(char32_t codePoint);

inline namespace literals {
// "Værdi"_cp is the code page 865 text, converted once at compile time.
// Clang 14 crashes when a string variable is initialised straight from one
// (Text x("a"_cp);): assign it, or pass it through a std::string_view first.
template <detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
    return std::string_view(detail::Cp865Storage<L>::value.bytes, detail::Cp865Storage<L>::value.length);
}
}  // namespace literals

}  // namespace dovudir
