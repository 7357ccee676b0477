/*
 * Gives each code page 865 byte its glyph's UTF-8 bytes and length, from a table built at compile
 * time.
 */
#include "console/terminal_glyphs.h"

#include "text/cp865.h"

namespace dovudir {
namespace {

// Made at compile time: the first frame needs no table built first.
constexpr std::array<Utf8Glyph, 256> kGlyphTable = [] {
    std::array<Utf8Glyph, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Utf8Bytes utf8 = encodeUtf8(detail::kGlyphs[i]);
        // Bounded by the destination, so a longer encoding would lose its tail while length still
        // counted it.
        for (std::size_t k = 0; k < table[i].bytes.size(); ++k) table[i].bytes[k] = utf8.bytes[k];
        table[i].length = static_cast<std::uint8_t>(utf8.length);
    }
    return table;
}();

// U+FFFF is the last three-byte code point; U+10000 takes four.
constexpr bool everyGlyphFitsThreeBytes() {
    for (char32_t cp : detail::kGlyphs)
        if (cp >= 0x10000) return false;
    return true;
}
static_assert(everyGlyphFitsThreeBytes());

}  // namespace

const std::array<Utf8Glyph, 256>& glyphs() { return kGlyphTable; }

}  // namespace dovudir
