#pragma once
// The fuzzed ways into the program. libFuzzer drives them from tests/fuzz/targets; the regression test
// replays every kept finding through the same functions, so a finding stays mended under any compiler.
// Each returns normally on any input; a fault shows as a crash, a sanitizer report or a failed check.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"

namespace dovudir::test {

// The bytes as RMO-304.DAT: every value located, a few searches, the viewer on a few printings.
void fuzzDataFile(std::string_view bytes);

// The bytes as RMO-304.CFG: loaded, saved, the saved file read back as the same form, then searched and
// shown in the viewer on the demonstration data.
void fuzzSettingsFile(std::string_view bytes);

// The bytes as what a terminal sends, through the key decoder. Byte 0xFE stands for a pause long
// enough to end an escape sequence, 0xFF for one that also ends a paste; neither ever comes from a
// terminal in UTF-8. After a long silence the decoder waits for nothing more.
std::vector<Key> decodedKeys(std::string_view bytes);

// The decoded keys of the bytes are each an ordinary or an extended key.
void fuzzKeyDecoder(std::string_view bytes);

// The decoded keys of the bytes through the whole program on the demonstration data.
void fuzzKeyStream(std::string_view bytes);

// Reports a broken property of the input and aborts, which the fuzzer and the test run both catch.
[[noreturn]] void failFuzzCheck(std::string_view what, std::string_view detail);

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace dovudir::test
