#include "console/screen.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

TEST(Ega, EveryValueGivesItsChannels) {
    for (int v = 0; v < 64; ++v) {
        auto level = [v](int two, int one) { return 170u * ((v >> two) & 1) + 85u * ((v >> one) & 1); };
        std::uint32_t expected = (level(2, 5) << 16) | (level(1, 4) << 8) | level(0, 3);
        EXPECT_EQ(egaToRgb(v), expected) << v;
    }
    EXPECT_EQ(egaToRgb(56), 0x555555u);
    EXPECT_EQ(egaToRgb(35), 0x55AAAAu);
    EXPECT_EQ(egaToRgb(4), 0xAA0000u);
    EXPECT_EQ(egaToRgb(20), 0xAA5500u);
    EXPECT_EQ(egaToRgb(63), 0xFFFFFFu);
}

TEST(Screen, WritesClipAtTheRightEdgeAndNeverScroll) {
    Screen s;
    s.setColour(1, 7);
    s.writeAt(1, 78, "abcd");
    EXPECT_EQ(s.textAt(1, 78, 3), "abc");
    EXPECT_EQ(s.at(2, 1).ch, ' ');
    EXPECT_EQ(s.at(1, 79).fg, 1);
    EXPECT_EQ(s.at(1, 79).bg, 7);
    s.moveTo(25, 1);
    s.endLine();
    s.write("lost");
    EXPECT_EQ(s.textAt(25, 1, 4), "    ");
    s.writeAt(3, 5, "x");
    s.write("y");
    EXPECT_EQ(s.textAt(3, 5, 2), "xy");
}

// Only the part of a text that lands on the screen is stored; the write
// place moves on by the whole text wherever it starts.
TEST(Screen, WritesKeepOnlyTheirVisiblePart) {
    struct Case { int row, col; const char* text; const char* rowStart; const char* rowEnd; int colAfter; } cases[] = {
        {2, -1, "abcd", "cd   ", "     ", 3},
        {2, 0, "ab", "b    ", "     ", 2},
        {2, 78, "abcdef", "     ", "  abc", 84},
        {2, 81, "ab", "     ", "     ", 83},
        {0, 1, "ab", "     ", "     ", 3},
        {26, 1, "ab", "     ", "     ", 3},
        {2, 3, "", "     ", "     ", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " " << c.text);
        Screen s;
        s.writeAt(c.row, c.col, c.text);
        EXPECT_EQ(s.textAt(2, 1, 5), c.rowStart);
        EXPECT_EQ(s.textAt(2, 76, 5), c.rowEnd);
        EXPECT_EQ(s.writeCol(), c.colAfter);
    }
}

// Text with a colour for each character lands as other text does, clipped
// at the edges, and leaves the colours of later writes alone.
TEST(Screen, TextWithAColourForEachCharacterClipsAsOtherTextDoes) {
    const std::uint8_t colours[] = {1, 18, 4};
    struct Case { int col; const char* rowEnd; const char* rowStart; int colAfter; } cases[] = {
        {78, "abc", "   ", 81}, {79, " ab", "   ", 82}, {-1, "   ", "c  ", 2}, {81, "   ", "   ", 84},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        Screen s;
        s.setColour(6, 3);
        s.moveTo(4, c.col);
        s.write("abc", colours);
        EXPECT_EQ(s.textAt(4, 78, 3), c.rowEnd);
        EXPECT_EQ(s.textAt(4, 1, 3), c.rowStart);
        EXPECT_EQ(s.writeCol(), c.colAfter);
        EXPECT_EQ(s.foreground(), 6);
    }
    Screen s;
    s.setColour(6, 3);
    s.writeAt(2, 1, "");
    s.write("abcd", colours);
    EXPECT_EQ(s.at(2, 2), (Cell{'b', 2, 3}));  // wraps as setForeground does
    EXPECT_EQ(s.at(2, 3), (Cell{'c', 4, 3}));
    EXPECT_EQ(s.at(2, 4), (Cell{'d', 6, 3}));  // past the colours: the current one
}

TEST(Screen, ClearFillsInTheCurrentColours) {
    Screen s;
    s.setColour(2, 7);
    s.writeAt(5, 5, "z");
    s.clear();
    for (const Cell& c : s.cells()) EXPECT_EQ(c, (Cell{' ', 2, 7}));
    EXPECT_EQ(s.palette(6), 20);
    EXPECT_EQ(s.palette(8), 56);
}

// The console's renderer compares only the rows written since the last
// frame: a row left out that did change would never reach the terminal.
TEST(Screen, KeepsWhichRowsWereWrittenSinceTheyWereTaken) {
    auto row = [](int r) { return std::uint32_t{1} << (r - 1); };
    struct Case { const char* what; void (*act)(Screen&); std::uint32_t written; } cases[] = {
        {"clipped at the right", [](Screen& s) { s.writeAt(3, 78, "abcd"); }, row(3)},
        {"reaching in from the left", [](Screen& s) { s.writeAt(25, -1, "abc"); }, row(25)},
        {"two rows", [](Screen& s) { s.writeAt(1, 1, "a"); s.writeAt(24, 80, "b"); }, row(1) | row(24)},
        {"the same cells again", [](Screen& s) { s.writeAt(7, 1, " "); }, row(7)},
        {"off the screen", [](Screen& s) { s.writeAt(4, 81, "x"); s.writeAt(0, 1, "ab"); s.writeAt(26, 1, "ab"); s.writeAt(5, -3, "ab"); }, 0},
        {"nothing", [](Screen& s) { s.writeAt(6, 1, ""); s.setPalette(3, 9); s.placeCursor(9, 9); s.setColour(2, 3); }, 0},
        {"clear", [](Screen& s) { s.clear(); }, Screen::kEveryRow},
        {"copied over", [](Screen& s) { Screen other; other.takeWrittenRows(); s = other; }, Screen::kEveryRow},
        {"a copy of it", [](Screen& s) { const Screen copy(s); s.takeWrittenRows(); s = copy; }, Screen::kEveryRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        EXPECT_EQ(s.takeWrittenRows(), Screen::kEveryRow);
        EXPECT_EQ(s.writtenRows(), 0u);
        c.act(s);
        EXPECT_EQ(s.takeWrittenRows(), c.written);
        EXPECT_EQ(s.writtenRows(), 0u);
    }
}

}  // namespace
}  // namespace dovudir
