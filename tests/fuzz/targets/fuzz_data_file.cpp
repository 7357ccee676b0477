#include "fuzz/entries/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dovudir::test::fuzzDataFile(dovudir::test::bytesOf(data, size));
    return 0;
}
