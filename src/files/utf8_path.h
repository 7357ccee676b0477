#pragma once
// Paths from and to UTF-8, the form of every argument and message. A POSIX
// path is its bytes, valid UTF-8 or not, and both ways keep them as they
// are; a Windows path is UTF-16, which a narrow string would reach byte by
// byte (so "ø" would name another file).

#include <filesystem>
#include <string>
#include <string_view>

namespace dovudir {

std::filesystem::path pathFromUtf8(std::string_view utf8);

std::string utf8Of(const std::filesystem::path& path);

}  // namespace dovudir
