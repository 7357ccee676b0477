#include "files/utf8_path.h"

namespace dovudir {

// The native form is bytes: nothing is checked or converted.
std::filesystem::path pathFromUtf8(std::string_view utf8) { return std::filesystem::path(std::string(utf8)); }

std::string utf8Of(const std::filesystem::path& path) { return path.native(); }

}  // namespace dovudir
