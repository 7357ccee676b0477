#include <gtest/gtest.h>

#include "console/keys.h"
#include "schema/viewer_fixture.h"
#include "text/text_helpers.h"

namespace dovudir::test {
namespace {

// Printing 1 of "4ø", sheet A: row 1 holds every kind of mark (position 5
// has no frame line, so no mark, and its OM starts in the mark's column),
// OM texts that are shaded, begin with "?" or are empty, and OF texts of
// every length; the other cells are empty. Sheet A has its margin on the
// right.
TEST(SchemaViewer, OvalSchemaPicture) {
    ViewerFixture viewer;
    viewer.open("4ø"_cp, "1");
    const std::vector<std::string> text = {
        "          4 øre tryk 1 A-ark  Ovalskema OM/OF                                   ",
        "            1     2     3     4     5     6     7     8     9    10             ",
        "        1 ↑ 2  │↓ 2a │T10/1│*░3░ │ 4   ║↑░░░ │↑░░5 │*░░░ │T12ab│U ·   10  ←vm   ",
        "           12.3│  ny │  1  │12345│     ║     │  22 │ 333 │ 4444│                ",
        "       11  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    20        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       21  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    30        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       31  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    40        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       41  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    50        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "          ═════════════════════════════╬═════════════════════════════           ",
        "       51  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    60        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       61  ·   │ ·   │ ·   │ ·   │↑ ·  ║ ·   │ ·   │ ·   │ ·   │ ·    70        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       71  ·   │ ·   │ ·   │ ·   │↑ ·  ║ ·   │ ·   │ ·   │ ·   │ ·    80        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       81  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    90        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       91  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    100       ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "            91    92    93    94    95    96    97    98    99   100            ",
        "          T: Tryk  A: A-ark  B: B-ark  O: Ovaler  R: Rammer  Esc: Exit          ",
    };
    const std::vector<std::string> colours = {
        "..........5.555.5555.5.55555..555555555.55555.................................../77777777777777777777777777777777777777777777777777777777777777777777777777777777",
        "............7.....7.....7.....7.....7.....7.....7.....7.....7....77............./22222222222222222222222222222222222222222222222222222222222222222222222222222222",
        "........7.3.1..24.11.24111124111.2.1...23111.23111.24111.23111124.1...77..777.../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...........55552..55.2..5..2555552.....2.....2..55.2.555.2.55552................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "..........22222222222222222222222222222222222222222222222222222222222.........../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...23.1..2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...23.1..2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1....77......../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        ".......77..1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1...2.1....777......./22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "...............2.....2.....2.....2.....2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "............77....77....77....77....77....77....77....77....77...777............/22222222222222222222222222222222222222222222222222222222222222222222222222222222",
        "..........11.2222..11.22222..11.22222..11.222222..11.222222..1111.2222........../77777777777777777777777777777777777777777777777777777777777777777777777777777777",
    };
    EXPECT_EQ(textPicture(viewer.screen()), text);
    EXPECT_EQ(colourPicture(viewer.screen()), colours);
    EXPECT_EQ(viewer.screen().cursorRow(), 25);
    EXPECT_EQ(viewer.screen().cursorCol(), 80);
}

// Printing 2 names setting 18, which the schema calls 5; sheet B shows
// positions 101-200 under the labels 1-100, with RF texts renumbered, cut
// or shortened to their dot, and the margin on the left of sheet B.
TEST(SchemaViewer, FrameSchemaPictureOnSheetB) {
    ViewerFixture viewer;
    viewer.open("4ø"_cp, "2", {"r", "b"});
    const std::vector<std::string> text = {
        "          4 øre tryk 2 B-ark  Rammeskema RM/RF  Setting 5B                      ",
        "            1     2     3     4     5     6     7     8     9    10             ",
        "        1 ↑ 5D1│↑░░3h│↓ 3h │T12ab│U ·  ║ ·   │ ·   │ ·   │ ·   │↑░░░  10  ←vm   ",
        "          5.123│RF123│ .234│ 28.1│ 7   ║     │     │     │     │                ",
        "       11  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    20        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       21  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    30        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       31  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    40        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       41  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    50        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "          ═════════════════════════════╬═════════════════════════════           ",
        "       51  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    60        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       61  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    70        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       71  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    80        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       81  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    90        ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "       91  ·   │ ·   │ ·   │ ·   │ ·   ║ ·   │ ·   │ ·   │ ·   │ ·    100       ",
        "               │     │     │     │     ║     │     │     │     │                ",
        "            91    92    93    94    95    96    97    98    99   100            ",
        "          T: Tryk  A: A-ark  B: B-ark  O: Ovaler  R: Rammer  Esc: Exit          ",
    };
    const std::vector<std::string> colours = {
        "..........5.555.5555.5.55555..5555555555.55555..5555555.55....................../77777777777777777777777777777777777777777777777777777777777777777777777777777777",
        "............7.....7.....7.....7.....7.....7.....7.....7.....7....77............./22222222222222222222222222222222222222222222222222222222222222222222222222222222",
        "........7.2.11122111124.11.24111124.1..2.1...2.1...2.1...2.1...22111..77..777.../22222222227777777777777777777777777777777777777777777777777777777777722222222222",
        "..........333332333332.33332.33332.3...2.....2.....2.....2.....2................/22222222227777777777777777777777777777777777777777777777777777777777722222222222",
    };
    EXPECT_EQ(textPicture(viewer.screen()), text);
    EXPECT_EQ(colourPicture(viewer.screen(), 1, 4), colours);
}


// Screen cell of a position row and column's mark.
const Cell& markOf(const Screen& screen, int row, int col) { return screen.at(screenRowOf(row), screenColOf(col)); }

TEST(SchemaViewer, SingleSheetHasNoSheetWordNoSheetKeysAndNoMarginNote) {
    ViewerFixture viewer;
    viewer.console.keepAllFrames();
    viewer.open("16ø"_cp, "8", {"a", "b", "A", "B"});
    const Screen& screen = viewer.screen();
    EXPECT_EQ(trimRight(screen.rowText(1)), "          16 øre tryk 8  Ovalskema OM/OF"_cp);
    EXPECT_EQ(trimRight(screen.rowText(25)), "          T: Tryk                      O: Ovaler  R: Rammer  Esc: Exit");
    // Its setting has the margin on the right, which a single sheet never notes.
    EXPECT_EQ(screen.textAt(3, 1, 7), "       ");
    EXPECT_EQ(screen.textAt(3, 74, 7), "       ");
    EXPECT_EQ(viewer.state.view.sheet, Sheet::single);
    const auto& frames = viewer.console.frames();
    ASSERT_EQ(frames.size(), 6u);  // the progress note, then one wait per key and no redraw
    for (std::size_t i = 1; i < frames.size(); ++i) EXPECT_EQ(frames[i].cells(), frames.back().cells());
}

TEST(SchemaViewer, KeysActInEitherCaseAndExtendedKeysAreIgnored) {
    ViewerFixture viewer;
    // Insert and Shift-F1 carry the scan codes of "R" and "T".
    viewer.open("4ø"_cp, "2", {keys::extended('R'), keys::extended('T'), "R", "B"});
    EXPECT_EQ(trimRight(viewer.screen().rowText(1)), "          4 øre tryk 2 B-ark  Rammeskema RM/RF  Setting 5B"_cp);
    viewer.open("4ø"_cp, "2", {"r", "o", "A"});
    EXPECT_EQ(trimRight(viewer.screen().rowText(1)), "          4 øre tryk 2 A-ark  Ovalskema OM/OF"_cp);
}

// Printings 3, 6 and 8 name settings 5, 6 and 44, with 51, 50 and 51
// inverted frames on sheet A and one on sheet B. Position 1 is inverted, 52
// upright, 53 thick, 54 thick inverted.
TEST(SchemaViewer, TheMinorityOrientationIsRed) {
    struct Case {
        const char* printing;
        KeyScript keys;
        int inverted, upright, thick, thickInverted;
    };
    const Case cases[] = {
        {"3", {"r"}, 2, 4, 4, 2},       // most frames inverted
        {"6", {"r"}, 4, 2, 2, 4},       // exactly half is not most
        {"8", {"r"}, 4, 2, 2, 4},       // a "44" setting keeps the usual marks
        {"3", {}, 3, 4, 4, 3},          // the oval schema's plain marks are grey-cyan
        {"3", {"r", "b"}, 4, -1, -1, -1},  // sheet B counts its own frames
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("printing ") + c.printing + " keys " + std::to_string(c.keys.keys().size()));
        ViewerFixture viewer;
        viewer.open("4ø"_cp, c.printing, c.keys);
        const Screen& screen = viewer.screen();
        EXPECT_EQ(markOf(screen, 1, 1).ch, 25);
        EXPECT_EQ(markOf(screen, 1, 1).fg, c.inverted);
        if (c.upright < 0) continue;
        EXPECT_EQ(markOf(screen, 6, 2).ch, 24);
        EXPECT_EQ(markOf(screen, 6, 2).fg, c.upright);
        EXPECT_EQ(markOf(screen, 6, 3).ch, 'T');
        EXPECT_EQ(markOf(screen, 6, 3).fg, c.thick);
        EXPECT_EQ(markOf(screen, 6, 4).ch, 'U');
        EXPECT_EQ(markOf(screen, 6, 4).fg, c.thickInverted);
    }
}

TEST(SchemaViewer, TwoPrintingsHaveTheirDataCorrected) {
    struct Case {
        std::string_view value;
        const char* printing;
        KeyScript keys;
        int row, col;
        std::string_view secondLine;  // from the cell's first column, one column past it
    };
    const Case cases[] = {
        {"4ø"_cp, "9", {"r"}, 7, 5, "/.265║"_cp},
        {"4ø"_cp, "9", {"r"}, 8, 5, "/.275║"_cp},
        {"4ø"_cp, "1", {"r"}, 7, 5, " x   ║"_cp},
        {"16ø"_cp, "8", {}, 10, 4, "106/87"},  // it covers the bar
        {"16ø"_cp, "8", {"r"}, 10, 4, "     │"_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(c.value) + c.printing + " " + cp865ToUtf8(c.secondLine));
        ViewerFixture viewer;
        viewer.open(c.value, c.printing, c.keys);
        EXPECT_EQ(viewer.screen().textAt(screenRowOf(c.row) + 1, screenColOf(c.col), 6), Text(c.secondLine));
    }
    ViewerFixture viewer;
    viewer.open("16ø"_cp, "8");
    EXPECT_EQ(viewer.state.ovals[94].of, "12345");  // shown differently, kept as read
}

// Loading stops at the first printing numbered 3, which is 3a; printing 3b
// is the one after it, and printing 4 is not applied.
TEST(SchemaViewer, ASubPrintingIsLoadedOnTopOfTheOneBefore) {
    ViewerFixture viewer;
    viewer.console.keepAllFrames();
    viewer.open("2s", "3b");
    const auto& frames = viewer.console.frames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.front().textAt(1, 54, 23), " > Søger 2s3b <        "_cp);
    EXPECT_EQ(frames.front().at(1, 56).fg, 4);
    EXPECT_EQ(trimRight(viewer.screen().rowText(1)), "          2 skilling tryk 3b A-ark  Ovalskema OM/OF");
    EXPECT_EQ(viewer.cellText(1, 1), "↑ 1  "_cp);
    EXPECT_EQ(viewer.cellText(1, 2), "↓ 2  "_cp);
    EXPECT_EQ(viewer.cellText(1, 3), "T ·  "_cp);
}

TEST(SchemaViewer, AValueTheFileLacksShowsAnEmptyGrid) {
    ViewerFixture viewer;
    viewer.state.ovals[1].om = "7";  // left by an earlier search
    viewer.state.frames[1].orientation = " ";
    viewer.open("8s", "2", {"r"});
    EXPECT_EQ(trimRight(viewer.screen().rowText(1)), "          8 skilling tryk 2  Rammeskema RM/RF  Setting"_cp);
    EXPECT_EQ(viewer.cellText(1, 1), " ·   "_cp);
    EXPECT_EQ(viewer.cellText(1, 1, 2), "     ");
}

}  // namespace
}  // namespace dovudir::test
