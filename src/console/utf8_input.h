#pragma once
// Strict UTF-8 decoding of typed input, one character at a time, as it
// arrives (the bytes of one character may come in separate reads).

#include <cstddef>
#include <string_view>

namespace dovudir {

struct Utf8Step {
    std::size_t consumed = 0;  // 0: the character is not complete yet
    long codePoint = -1;       // -1: malformed, the consumed bytes are dropped
};

// Decodes the character at the front of bytes (which is not empty and whose
// first byte is 0x80 or above). A byte that cannot start UTF-8 is read as
// ISO-8859-1. Overlong forms, surrogates and values above U+10FFFF are
// malformed; a malformed character drops its lead and continuation bytes
// but not the byte that broke it, so decoding stays in step. With complete set, an unfinished
// character is dropped instead of waited for.
Utf8Step decodeUtf8Input(std::string_view bytes, bool complete);

}  // namespace dovudir
