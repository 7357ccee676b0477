#include "console/utf8_input.h"

namespace dovudir {

Utf8Step decodeUtf8Input(std::string_view bytes, bool complete) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0xC2 || lead > 0xF4) return {1, lead};  // ISO-8859-1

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
            // Continuation bytes of the broken character go with it.
            std::size_t end = i;
            while (end < length && end < bytes.size() && (byte(end) & 0xC0) == 0x80) ++end;
            return {end, -1};
        }
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {length, codePoint};
}

}  // namespace dovudir
