#pragma once
// The fuzzed ways into the program. libFuzzer drives them from tests/fuzz/targets; the regression test
// replays every kept finding through the same functions, so a finding stays mended under any compiler.
// Each returns normally on any input; a fault shows as a crash, a sanitizer report or a failed check.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace dovudir::testing {

// The bytes as RMO-304.DAT: every value located, a few searches, the viewer on a few printings.
void fuzzDataFile(std::string_view bytes);

// The bytes as RMO-304.CFG: loaded, saved, and the saved file read back as the same form.
void fuzzSettingsFile(std::string_view bytes);

// The bytes as what a terminal sends, through the key decoder and then as keys through the whole
// program on the demonstration data. Byte 0xFE stands for a pause long enough to end an escape
// sequence, 0xFF for one that also ends a paste; neither ever comes from a terminal in UTF-8.
void fuzzKeyStream(std::string_view bytes);

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace dovudir::testing
