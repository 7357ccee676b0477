/*
 * Converts a table of texts from UTF-8 to UTF-16 and, where a row allows it, back again; malformed
 * input becomes U+FFFD, so those rows go one way only.
 */
#include "text/utf16.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

TEST(Utf16, ConvertsBothWaysAndReplacesWhatIsMalformed) {
    struct Case {
        const char* name;
        std::string_view utf8;
        std::u16string_view utf16;
        bool roundTrip;  // utf16 converts back to utf8
    } cases[] = {
        {"ASCII", "RMO-304.CFG", u"RMO-304.CFG", true},
        {"Danish letters", "Søren Æbelø", u"Søren Æbelø", true},
        {"three bytes", "\xe2\x82\xac", u"\u20AC", true},
        {"four bytes, a surrogate pair", "\xf0\x9f\x98\x80", u"\xD83D\xDE00", true},
        {"bytes that are no UTF-8", "a\xf8z", u"a\uFFFDz", false},
        {"cut off at the end", "a\xc3", u"a\uFFFD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
        if (c.roundTrip) {
            EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
        }
    }
}

TEST(Utf16, ALoneSurrogateBecomesTheReplacementCharacter) {
    const char16_t lone[] = {u'a', 0xD800, u'b', 0xDC00};
    // Each lone surrogate gives the three bytes EF BF BD. The literal is split because the "b" is
    // a hex digit and would be read as part of \xbd.
    EXPECT_EQ(utf16ToUtf8(std::u16string_view(lone, 4)), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

}  // namespace
}  // namespace dovudir
