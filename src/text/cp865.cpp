#include "text/cp865.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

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
using Utf8Glyph = Utf8Bytes;

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
    std::array<Utf8Glyph, 256> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = encodeUtf8(detail::kGlyphs[i]);
    return table;
}();

// How many of the eight bytes come before the first one flagged.
std::size_t bytesBeforeFlag(std::uint64_t flags) {
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(flags) : std::countl_zero(flags);
    return static_cast<std::size_t>(bits / 8);
}

}  // namespace

char* writeCp865AsUtf8(std::string_view cp865, char* out) {
    // Most text is plain ASCII: eight bytes are tested and copied at once,
    // and of eight that are not, those before the first other one.
    const char* in = cp865.data();
    const char* const end = in + cp865.size();
    auto glyph = [&] {
        const Utf8Glyph& g = kUtf8Glyphs[static_cast<unsigned char>(*in++)];
        std::memcpy(out, g.bytes.data(), g.bytes.size());
        out += g.length;
    };
    std::uint64_t block;
    while (end - in >= 8) {
        std::memcpy(&block, in, 8);
        std::memcpy(out, in, 8);
        const std::uint64_t others = notPlainAscii(block);
        const std::size_t plain = others == 0 ? 8 : bytesBeforeFlag(others);
        in += plain;
        out += plain;
        if (plain < 8) glyph();
    }
    // The last eight again where they are all plain: those already written
    // came out as themselves.
    if (in != end && cp865.size() >= 8) {
        std::memcpy(&block, end - 8, 8);
        if (notPlainAscii(block) == 0) {
            out -= in - (end - 8);
            std::memcpy(out, end - 8, 8);
            return out + 8;
        }
    }
    while (in != end) glyph();
    return out;
}

std::string_view cp865GlyphAsUtf8(unsigned char byte) {
    const Utf8Glyph& g = kUtf8Glyphs[byte];
    return std::string_view(g.bytes.data(), g.length);
}

std::string cp865ToUtf8(std::string_view cp865) {
    // Room for the longest glyphs first, then cut to what was written.
    std::string out(cp865.size() * 4, '\0');
    out.resize(static_cast<std::size_t>(writeCp865AsUtf8(cp865, out.data()) - out.data()));
    return out;
}

}  // namespace dovudir
