#pragma once
// Code page 865 is the program's own character set: every text inside the
// program is a byte string in it. Only the terminal layer speaks UTF-8.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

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

// Decodes one UTF-8 character at s[i]; returns its code point and advances i,
// or returns -1 on malformed input (i advanced by one byte).
constexpr long decodeUtf8(std::string_view s, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    if (c < 0x80) { ++i; return c; }
    int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
    if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) { ++i; return -1; }
    long cp = c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char d = b(i + static_cast<std::size_t>(k));
        if ((d & 0xC0) != 0x80) { ++i; return -1; }
        cp = (cp << 6) | (d & 0x3F);
    }
    const long minimum = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return -1; }
    i += static_cast<std::size_t>(len);
    return cp;
}

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    std::size_t length = 0;
    consteval Utf8Literal(const char (&s)[N]) {
        std::string_view in(s, N - 1);
        std::size_t i = 0;
        while (i < in.size()) {
            long cp = decodeUtf8(in, i);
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
