#include "datafile/word_bits.h"

#include <gtest/gtest.h>

#include <string>

namespace dovudir {
namespace {

// The fields are read a word at a time; what lies behind a field (the next
// field's characters) must never count.
TEST(WordBits, LengthBeforeBlanksCountsUpToTheLastCharacterThatIsNoBlank) {
    struct Case { const char* text; std::size_t four; std::size_t six; } cases[] = {
        {"        ", 0, 0},
        {"2       ", 1, 1},
        {" 2      ", 2, 2},
        {"2a 3xxxx", 4, 6},
        {"2a  3xxx", 2, 6},
        {"2a    xx", 2, 2},
        {"\x9b" "b     x", 2, 2},  // a byte above 127 counts like any other
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lengthBeforeBlanks<4>(c.text), c.four);
        EXPECT_EQ(lengthBeforeBlanks<6>(c.text), c.six);
    }
}

TEST(WordBits, HoldsCharLooksOnlyAtTheFieldsOwnCharacters) {
    struct Case { const char* text; char ch; bool inFour; bool inSix; } cases[] = {
        {"2/3     ", '/', true, true},
        {"   /    ", '/', true, true},
        {"    /   ", '/', false, true},
        {"      //", '/', false, false},
        {"\x01\x01\x01\x01\x01\x01\x01\x01", '\x02', false, false},
        {"ab\x80" "cdefg", '\x80', true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text, 8));
        EXPECT_EQ(holdsChar<4>(c.text, c.ch), c.inFour);
        EXPECT_EQ(holdsChar<6>(c.text, c.ch), c.inSix);
    }
}

TEST(WordBits, TheFirstByteEqualToACharacterIsFoundInAWord) {
    struct Case { const char* text; std::size_t at; } cases[] = {
        {"`abc", 0}, {"3`1 ", 1}, {"ab``", 2}, {"abc`", 3}, {"abcd", 4}, {"a\x01`\x01", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto word = static_cast<std::uint32_t>(charsAsWord<4>(c.text));
        EXPECT_EQ(firstZeroByte(bytesOtherThan(word, '`')), c.at);
    }
}

TEST(WordBits, CharsAsWordPutsTheFirstCharacterLowestAndNothingBehindTheField) {
    const char text[] = "ABCDEFGH";
    EXPECT_EQ(charsAsWord<4>(text), 0x44434241u);
    EXPECT_EQ(charsAsWord<6>(text), 0x464544434241u);
    EXPECT_EQ(charsAsWord<8>(text), 0x4847464544434241u);
}

}  // namespace
}  // namespace dovudir
