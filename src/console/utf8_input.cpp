#include "console/utf8_input.h"

namespace dovudir {

Utf8Step decodeUtf8Input(std::string_view bytes, bool complete) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0xC2 || lead > 0xF4) return {1, lead};  // ISO-8859-1
    return decodeUtf8(bytes, complete);
}

}  // namespace dovudir
