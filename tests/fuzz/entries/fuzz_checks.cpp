#include <cstdio>
#include <cstdlib>

#include "fuzz/entries/fuzz_entries.h"

namespace dovudir::test {

void failFuzzCheck(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "fuzz check: %.*s:", static_cast<int>(what.size()), what.data());
    for (char c : detail) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

}  // namespace dovudir::test
