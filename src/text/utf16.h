#pragma once
// UTF-16, the Windows interfaces' own text: arguments, paths and the
// console's characters are converted at the edge, to and from UTF-8.

#include <string>
#include <string_view>

namespace dovudir {

// A malformed character (a lone surrogate; bytes that are no UTF-8)
// becomes U+FFFD, so that a name is never cut short.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace dovudir
