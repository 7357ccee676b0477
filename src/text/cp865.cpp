#include "text/cp865.h"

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

static void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string cp865ToUtf8(std::string_view cp865) {
    std::string out;
    for (char c : cp865) appendUtf8(out, cp865Glyphs[static_cast<unsigned char>(c)]);
    return out;
}

}  // namespace dovudir
