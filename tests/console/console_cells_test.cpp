#include "console/console_cells.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

TEST(ConsoleCells, CellsAreTheTerminalsGlyphsInThePcsAttribute) {
    struct Case {
        const char* name;
        Cell cell;
        ConsoleCell expected;
    } cases[] = {
        {"a letter, grey on black", {'A', 7, 0}, {u'A', 0x07}},
        {"ø (155), white on blue", {155, 15, 1}, {u'ø', 0x1F}},
        {"code 0 shows as a space", {0, 14, 4}, {u' ', 0x4E}},
        {"a low code as its PC glyph", {16, 1, 7}, {u'\u25BA', 0x71}},
        {"127 as the house", {127, 3, 0}, {u'\u2302', 0x03}},
        {"text in its background's colour is a blank", {'A', 2, 0}, {u' ', 0x02}},
        {"a box corner", {0xC9, 9, 3}, {u'\u2554', 0x39}},
    };
    std::array<int, 16> palette = kStandardEgaPalette;
    palette[2] = 0;  // register 2 black, as the background 0
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(consoleCellOf(c.cell, palette), c.expected);
    }
}

TEST(ConsoleCells, TheColourTableShowsEachRegisterAsTheEgaDoes) {
    std::array<int, 16> palette = kStandardEgaPalette;
    palette[5] = 0x23;  // one of the colours the program gives a value
    const auto table = consoleColourTable(palette);
    EXPECT_EQ(table[0], 0x000000u);
    EXPECT_EQ(table[1], 0xAA0000u);  // blue, as COLORREF keeps it: 0x00BBGGRR
    EXPECT_EQ(table[4], 0x0000AAu);  // red
    EXPECT_EQ(table[6], 0x0055AAu);  // brown: EGA 20, red with one third green
    EXPECT_EQ(table[15], 0xFFFFFFu);
    EXPECT_EQ(table[5], 0xAAAA55u);  // 0x23: red one third, green and blue two thirds
}

TEST(ConsoleCells, AFrameSendsTheBlockThatChanged) {
    Screen screen;
    ConsoleFrame frame;
    EXPECT_EQ(frame.update(screen), (CellBlock{0, 0, Screen::kRows - 1, Screen::kCols - 1})) << "the first frame is whole";
    EXPECT_EQ(frame.update(screen), std::nullopt) << "nothing changed";

    screen.writeAt(3, 10, "x");
    screen.writeAt(7, 4, "yy");
    EXPECT_EQ(frame.update(screen), (CellBlock{2, 3, 6, 9}));
    EXPECT_EQ(frame.cells()[2 * Screen::kCols + 9].glyph, u'x');

    screen.setColour(4, 0);
    screen.writeAt(7, 4, "y");  // the same character in another colour
    EXPECT_EQ(frame.update(screen), (CellBlock{6, 3, 6, 3}));

    screen.setPalette(1, 2);  // a register no cell shows: the colour table's business
    EXPECT_EQ(frame.update(screen), std::nullopt);
    screen.setPalette(4, 0);  // the y's colour now its background's: hidden
    EXPECT_EQ(frame.update(screen), (CellBlock{6, 3, 6, 3}));
    EXPECT_EQ(frame.cells()[6 * Screen::kCols + 3].glyph, u' ');

    frame.forget();
    EXPECT_EQ(frame.update(screen), (CellBlock{0, 0, Screen::kRows - 1, Screen::kCols - 1}));
}

}  // namespace
}  // namespace dovudir
