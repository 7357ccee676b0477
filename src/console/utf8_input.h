#pragma once
// Typed input as UTF-8, one character at a time, as it arrives (the bytes
// of one character may come in separate reads).

#include <string_view>

#include "text/utf8.h"

namespace dovudir {

// Decodes the character at the front of bytes (which is not empty and whose
// first byte is 0x80 or above) by the strict rules of decodeUtf8, with one
// allowance for terminals that do not send UTF-8: a byte that cannot start
// a character is read as ISO-8859-1. With complete set, an unfinished
// character is dropped instead of waited for.
Utf8Step decodeUtf8Input(std::string_view bytes, bool complete);

}  // namespace dovudir
