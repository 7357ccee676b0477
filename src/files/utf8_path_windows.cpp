#include "files/utf8_path.h"

namespace dovudir {

// From char8_t the standard library reads UTF-8; from char it would take
// each byte for a character.
std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Of(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace dovudir
