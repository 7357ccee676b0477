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

// Sixteen bytes at a time, the last sixteen overlapping those before: every
// byte of the n counts, and none behind them.
TEST(WordBits, BytesHoldLooksAtEachOfTheBytesAndNoOther) {
    struct Case { std::size_t n; std::size_t at; bool holds; } cases[] = {
        {16, 0, true}, {16, 15, true}, {16, 16, false}, {17, 16, true}, {31, 15, true},
        {31, 30, true}, {32, 31, true}, {33, 32, true}, {33, 33, false}, {300, 150, true}, {300, 300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.at));
        std::string bytes(c.n + 20, 'x');
        bytes[c.at] = '/';
        EXPECT_EQ(bytesHold(bytes.data(), c.n, '/'), c.holds);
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
