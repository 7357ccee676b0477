/*
 * Compares visibleText() with a table of expected spellings: controls and invalid bytes become
 * escapes, other characters pass unchanged.
 */
#include "text/visible_text.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

TEST(VisibleText, MakesEveryControlVisible) {
    // The NUL row gives its length, since a view made from the bare literal would end at the NUL.
    // Literals are split where a hex digit follows a \x escape.
    struct Case {
        const char* name;
        std::string_view text;
        std::string_view shown;
    } cases[] = {
        {"plain text, Danish letters and a backslash stay", "stamps/Værdi\\ø", "stamps/Værdi\\ø"},
        {"a title, a colour and a C1 CSI", "x\x1b]0;PWNED\a\x1b[31mRED\xc2\x9b" "2J",
         "x\\e]0;PWNED\\a\\e[31mRED\\x9b2J"},
        {"line ends and tabs", "a\nb\r\tc", "a\\nb\\r\\tc"},
        {"C0 without a C name, NUL and DEL", std::string_view("\x01\x00\x7f", 3), "\\x01\\x00\\x7f"},
        {"the ends of C1, and the first character after it", "\xc2\x80\xc2\x9f\xc2\xa0", "\\x80\\x9f\xc2\xa0"},
        {"invalid UTF-8, byte by byte", "\xff\xe2\x82" "a\xc3", "\\xff\\xe2\\x82a\\xc3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleText(c.text), c.shown);
    }
}

}  // namespace
}  // namespace dovudir
