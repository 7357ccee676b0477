/*
 * Draws the search form onto a test console and compares the text and colours of its cells with
 * what they must be. Each test fills a fresh FormHarness with standardForm, changes the form's
 * fields directly and calls drawFormFields or drawFormTop, without running any keys. Where a test
 * draws more than once, it draws on the same screen, so leftovers of the former drawing would
 * show.
 */
#include <gtest/gtest.h>

#include "form/form_screen.h"
#include "support/form_harness.h"

namespace dovudir {
namespace {

// The field has five cells. 12.345 has six characters, so it is shown from the dot as .345 and a
// blank, while 12.34 just fits and keeps its whole part.
TEST(FormFields, LongOfEntriesShowFromTheirFirstDot) {
    struct Case {
        std::string_view ofCode;
        std::string_view shown;  // the five cells at row 9, column 9
    };
    const Case cases[] = {
        {"12.345", ".345 "},
        {"1234.5", ".5   "},
        {"123456", "12345"},  // no dot: shown whole, the field cuts it
        {"12.34", "12.34"},
        {"1.8", "1.8  "},
        {"·"_cp, "·    "_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(c.ofCode));
        test::FormHarness harness;
        harness.standardForm();
        harness.state.form.stamps[0].ofCode = Text(c.ofCode);
        drawFormFields(harness.console.screen(), harness.state.form);
        EXPECT_EQ(harness.console.screen().textAt(9, 9, 5), c.shown);
        // The shortening is for display alone: the form must still hold the full text after
        // drawing.
        EXPECT_EQ(harness.state.form.stamps[0].ofCode, c.ofCode);
    }
}

TEST(FormFields, HiddenStampsKeepTheirContentsInvisibly) {
    test::FormHarness harness;
    harness.standardForm(1);
    for (StampRow& stamp : harness.state.form.stamps) {
        stamp.pos = "4";
        stamp.frameOrientation = "T";
        stamp.frameType = "5D";
        stamp.ovalType = "12";
        stamp.ofCode = "1.87";
    }
    const Screen& screen = harness.console.screen();
    auto stampForegrounds = [&](int col) {
        std::string fgs;
        // Row 5 is probed one column further right, because a Pos field shows a dot in its first
        // cell and the position behind it.
        for (int row = 5; row <= 9; ++row) fgs += std::to_string(screen.at(row, row == 5 ? col + 1 : col).fg) + " ";
        return fgs;
    };
    drawFormFields(harness.console.screen(), harness.state.form);
    EXPECT_EQ(stampForegrounds(9), "1 1 1 1 1 ");
    EXPECT_EQ(stampForegrounds(14), "15 15 15 15 15 ");
    EXPECT_EQ(stampForegrounds(19), "15 15 15 15 15 ");
    EXPECT_EQ(screen.textAt(9, 14, 4), "1.87");

    // Raising the count and drawing again is enough to reveal a stamp; its texts were in the cells
    // all along, in colour 15.
    harness.state.form.stampCount = 2;
    drawFormFields(harness.console.screen(), harness.state.form);
    EXPECT_EQ(stampForegrounds(14), "1 1 1 1 1 ");
    EXPECT_EQ(stampForegrounds(19), "15 15 15 15 15 ");

    harness.state.form.stampCount = 3;
    drawFormFields(harness.console.screen(), harness.state.form);
    EXPECT_EQ(stampForegrounds(19), "1 1 1 1 1 ");
    EXPECT_EQ(screen.textAt(5, 19, 2), ".4");
    EXPECT_EQ(screen.textAt(6, 19, 1), "T");
}

TEST(FormFields, ShorterTextsWipeLongerOnesAndEmptyTextsShowBlanks) {
    test::FormHarness harness;
    harness.standardForm();
    SearchForm& form = harness.state.form;
    form.value = Text("100ø"_cp);
    form.printingFrom = "123";
    form.printingTo = "130";
    form.stamps[0].frameType = "5D";
    drawFormFields(harness.console.screen(), harness.state.form);
    form.value = "";
    form.printingFrom = "";
    form.printingTo = "7";
    form.stamps[0].frameType = Text("·"_cp);
    drawFormFields(harness.console.screen(), harness.state.form);
    const Screen& screen = harness.console.screen();
    EXPECT_EQ(screen.textAt(2, 14, 4), "    ");
    // The empty start of the range keeps its three blank cells before the dash, and 7 is padded to
    // three cells, which wipes the 30 of the former 130.
    EXPECT_EQ(screen.textAt(3, 14, 8), "   - 7  ");
    EXPECT_EQ(screen.textAt(7, 9, 3), "·  "_cp);
}

// A settings file may hold any field at up to 255 characters: each is drawn
// cut to its place, and no cell beside a field changes.
TEST(FormFields, AnOverlongTextIsDrawnCutToItsPlace) {
    test::FormHarness harness;
    harness.standardForm();
    SearchForm& form = harness.state.form;
    form.value = Text(255, 'V');
    form.printingFrom = Text(255, 'F');
    form.printingTo = Text(255, 'T');
    for (StampRow& stamp : form.stamps) {
        stamp.pos = Text(255, 'P');
        stamp.frameOrientation = Text(255, 'R');
        stamp.frameType = Text(255, 'M');
        stamp.ovalType = Text(255, 'O');
        // The leading 1 shows where each OF field begins. With no dot the text is cut from its
        // front to 12222, and three such fields stand side by side without a gap.
        stamp.ofCode = "1" + Text(254, '2');
    }
    drawFormFields(harness.console.screen(), form);
    // Columns 1 to 25, rows 2 to 9; the OF fields reach into the marker columns 13 and 18.
    const std::vector<std::string> expected = {
        "     Værdi   VVVV       █",
        "     Tryk    FFF- TTT   █",
        "                        █",
        "  Pos   .P   .P   .P    █",
        "   ↕    R    R    R     █",
        "  RM.   MMM  MMM  MMM   █",
        "  OM.   OOO  OOO  OOO   █",
        "  OF.   122221222212222 █",
    };
    std::vector<std::string> shown;
    for (int row = 2; row <= 9; ++row) shown.push_back(cp865ToUtf8(harness.console.screen().textAt(row, 1, 25)));
    EXPECT_EQ(shown, expected);
}

TEST(FormTop, CountSquaresShowTheChosenCountInTheCentreColour) {
    for (int count : {1, 2, 3}) {
        SCOPED_TRACE(count);
        test::FormHarness harness;
        harness.standardForm(count);
        drawFormTop(harness.console.screen(), harness.state.form);
        const Screen& screen = harness.console.screen();
        EXPECT_EQ(cp865ToUtf8(screen.textAt(11, 3, 19)), "F1 ■  F2 ■■  F3 ■■■");
        // Row k lists the columns of the squares behind F1, F2 and F3. Shorter groups repeat a
        // column to fill three places, so F1's single square at 6 is checked three times.
        const int squareCols[3][3] = {{6, 6, 6}, {12, 13, 13}, {19, 20, 21}};
        for (int k = 0; k < 3; ++k)
            for (int col : squareCols[k]) EXPECT_EQ(screen.at(11, col).fg, k + 1 == count ? 5 : 3) << col;
        EXPECT_EQ(screen.at(11, 3).fg, 1);
        EXPECT_EQ(screen.at(2, 3).fg, 5);  // the swatch's centre
        EXPECT_EQ(screen.at(1, 2).fg, 6);  // and its frame
        // The current colours must be back at 1 on 7 whichever count was highlighted.
        EXPECT_EQ(screen.foreground(), 1);
        EXPECT_EQ(screen.background(), 7);
    }
}

}  // namespace
}  // namespace dovudir
