#include "console/terminal_glyphs.h"

#include <algorithm>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

const std::array<Utf8Glyph, 256>& glyphs() {
    static const std::array<Utf8Glyph, 256> table = [] {
        std::array<Utf8Glyph, 256> t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const std::string_view utf8 = cp865GlyphAsUtf8(static_cast<unsigned char>(i));
            t[i].length = static_cast<std::uint8_t>(std::min(utf8.size(), t[i].bytes.size()));
            std::copy_n(utf8.begin(), t[i].length, t[i].bytes.begin());
        }
        return t;
    }();
    return table;
}

}  // namespace dovudir
