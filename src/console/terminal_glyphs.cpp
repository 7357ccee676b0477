#include "console/terminal_glyphs.h"

#include "text/cp865.h"

namespace dovudir {
namespace {

constexpr Utf8Glyph utf8Of(char32_t cp) {
    Utf8Glyph g;
    if (cp < 0x80) {
        g.bytes = {static_cast<char>(cp)};
        g.length = 1;
    } else if (cp < 0x800) {
        g.bytes = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        g.length = 2;
    } else {
        g.bytes = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                   static_cast<char>(0x80 | (cp & 0x3F))};
        g.length = 3;
    }
    return g;
}

// Made at compile time: the first frame needs no table built first.
constexpr std::array<Utf8Glyph, 256> kGlyphTable = [] {
    std::array<Utf8Glyph, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = utf8Of(detail::kGlyphs[i]);
    return table;
}();

constexpr bool everyGlyphFitsThreeBytes() {
    for (char32_t cp : detail::kGlyphs)
        if (cp >= 0x10000) return false;
    return true;
}
static_assert(everyGlyphFitsThreeBytes());

}  // namespace

const std::array<Utf8Glyph, 256>& glyphs() { return kGlyphTable; }

}  // namespace dovudir
