#include "text/utf8.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

TEST(Utf8, DecodesOneCharacterStrictly) {
    struct Case {
        const char* name;
        std::string_view bytes;
        std::size_t consumed;
        long codePoint;
    } cases[] = {
        {"ASCII", "ab", 1, 'a'},
        {"two bytes", "\xc3\xb8x", 2, 0xF8},
        {"three bytes", "\xe2\x82\xac", 3, 0x20AC},
        {"four bytes", "\xf0\x9f\x98\x80", 4, 0x1F600},
        {"a byte that starts nothing is not ISO-8859-1 here", "\xf8", 1, -1},
        {"lone continuation", "\x85" "a", 1, -1},
        {"overlong two bytes", "\xc0\xaf", 1, -1},
        {"overlong three bytes, its continuations with it", "\xe0\x80\xaf" "a", 3, -1},
        {"surrogate", "\xed\xa0\x80", 3, -1},
        {"above U+10FFFF", "\xf4\x90\x80\x80", 4, -1},
        {"broken by an ASCII byte, which stays", "\xc3(", 1, -1},
        {"cut off at the end", "\xe2\x96", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Utf8Step step = decodeUtf8(c.bytes);
        EXPECT_EQ(step.consumed, c.consumed);
        EXPECT_EQ(step.codePoint, c.codePoint);
    }
    // Typed input may still bring the rest of a cut-off character.
    EXPECT_EQ(decodeUtf8("\xe2\x96", false).consumed, 0u);
}

}  // namespace
}  // namespace dovudir
