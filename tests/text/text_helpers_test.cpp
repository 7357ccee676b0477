#include "text/text_helpers.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

TEST(NumberOf, ReadsTheLeadingNumber) {
    struct Case { const char* text; double expected; } cases[] = {
        {"65", 65}, {"9b-10", 9}, {"33A", 33}, {"  5", 5}, {"", 0}, {"\xFA", 0},
        {"1d2", 100}, {"1D2", 100}, {"1e2", 100}, {"1E-1", 0.1}, {"2e", 2}, {"2e+", 2},
        {".5", 0.5}, {"-3", -3}, {"+4x", 4}, {" -2.5e1", -25}, {"-", 0}, {".", 0},
        {"12.345", 12.345}, {"a1", 0}, {"1.", 1}, {"7a", 7}, {" \t5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(numberOf(c.text), c.expected);
    }
}

TEST(NumberOf, RoundsToTheNearestInteger) {
    struct Case { const char* text; int expected; } cases[] = {
        {"2.5", 3}, {"2.49", 2}, {"-2.5", -3}, {"1e400", 0}, {"9b-10", 9}, {"11b", 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(integerOf(c.text), c.expected);
    }
}

// The quick reading of plain numbers must give what the general rule gives.
TEST(NumberOf, IntegerOfAgreesWithTheRoundedNumber) {
    const char* texts[] = {
        "65", "  5", "", "007", "0", "9b-10", "33A", "12 ", "12/3", "12d", "12D3", "12e1", "12E", "12.6",
        "123456789", "1234567890", "99999999999", "-3", "+4", " -2.5e1", "1.", "2e+", "\xFA", "1` ", "3h",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(integerOf(text), roundToInt(numberOf(text)));
    }
}

TEST(FindText, CountsFromOne) {
    EXPECT_EQ(findText("12.345", "."), 3);
    EXPECT_EQ(findText("", "."), 0);
    EXPECT_EQ(findText("", ""), 0);
    EXPECT_EQ(findText("abc", ""), 1);
    EXPECT_EQ(findText("abc", "x"), 0);
    EXPECT_EQ(findText("abcbc", "bc"), 2);
}

TEST(CaseMapping, MapsAsciiAndTheAccentedLettersOnly) {
    EXPECT_EQ(toLower("2S"), "2s");
    EXPECT_EQ(toUpper("5d1"), "5D1");
    EXPECT_EQ(toLower("ÄÖÜÉÑÅÇ"_cp), Text("äöüéñåç"_cp));
    EXPECT_EQ(toUpper("äöüéñåç"_cp), Text("ÄÖÜÉÑÅÇ"_cp));
    // Æ, æ, Ø and ø stay as they are.
    EXPECT_EQ(toLower("ÆØ"_cp), Text("ÆØ"_cp));
    EXPECT_EQ(toUpper("æø·÷"_cp), Text("æø·÷"_cp));
}

TEST(Cp865, LiteralsAndConversionsAgree) {
    EXPECT_EQ("ø"_cp, std::string_view("\x9B", 1));
    EXPECT_EQ("Søger"_cp, std::string_view("S\x9Bger", 5));
    EXPECT_EQ("·÷"_cp, std::string_view("\xFA\xF6", 2));
    EXPECT_EQ("↕§►↓"_cp, std::string_view("\x12\x15\x10\x19", 4));
    EXPECT_EQ(utf8ToCp865("Værdi €"), Text("Værdi "_cp));
    EXPECT_EQ(cp865ToUtf8("\x9B\x12"), "ø↕");
    for (int b = 1; b < 256; ++b) {
        Text one(1, static_cast<char>(b));
        EXPECT_EQ(utf8ToCp865(cp865ToUtf8(one)), one) << b;
    }
}

// Long texts are converted eight plain characters at a time: every byte, at
// every place of texts of every length past a multiple of eight, converts as
// it does alone.
TEST(Cp865, LongTextsConvertAsTheirCharactersOneByOne) {
    for (int b = 0; b < 256; ++b) {
        for (std::size_t length = 8; length <= 24; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                Text text(length, 'a');
                text[at] = static_cast<char>(b);
                std::string expected;
                for (char c : text) expected += cp865ToUtf8(Text(1, c));
                ASSERT_EQ(cp865ToUtf8(text), expected) << "byte " << b << " at " << at << " of " << length;
            }
        }
    }
}

}  // namespace
}  // namespace dovudir
