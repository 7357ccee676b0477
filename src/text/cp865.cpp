#include "text/cp865.h"

#include <algorithm>

namespace dovudir {

const std::array<char32_t, 256> cp865Glyphs = detail::kGlyphs;

int cp865ByteOf(char32_t codePoint) { return detail::cp865ByteOf(codePoint); }

Text utf8ToCp865(std::string_view utf8) {
    Text out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Step step = decodeUtf8(utf8.substr(i));
        i += step.consumed;
        const long cp = step.codePoint;
        if (cp < 0) continue;
        int byte = detail::cp865ByteOf(static_cast<char32_t>(cp));
        if (byte >= 0) out.push_back(static_cast<char>(byte));
    }
    return out;
}

namespace {

// The UTF-8 bytes of each code page 865 byte, worked out once: output of
// thousands of lines converts every byte.
struct Utf8Glyph {
    std::array<char, 4> bytes{};
    std::size_t length = 0;
};

constexpr Utf8Glyph utf8Of(char32_t cp) {
    Utf8Glyph g;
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

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
    std::array<Utf8Glyph, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = utf8Of(detail::kGlyphs[i]);
    return table;
}();

}  // namespace

void appendCp865AsUtf8(std::string& out, std::string_view cp865) {
    // Room for the longest glyphs first, then cut to what was written.
    const std::size_t start = out.size();
    out.resize(start + cp865.size() * 4);
    char* end = out.data() + start;
    for (char c : cp865) {
        const Utf8Glyph& g = kUtf8Glyphs[static_cast<unsigned char>(c)];
        std::copy_n(g.bytes.data(), g.bytes.size(), end);
        end += g.length;
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string cp865ToUtf8(std::string_view cp865) {
    std::string out;
    out.reserve(cp865.size());
    appendCp865AsUtf8(out, cp865);
    return out;
}

}  // namespace dovudir
