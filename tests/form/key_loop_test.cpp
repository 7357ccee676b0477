/*
 * Feeds scripted keys to the form's key loop and checks the form, cursor, list and screen it
 * leaves behind. Most tests set up a FormHarness, write the starting state straight into it, place
 * the cursor and call press. State stays in the harness between presses, so a later press goes on
 * from where the former one ended. Keys that end the loop are tested by calling runKeyLoop
 * directly, as it leaves by an exception. The key groups are checked on mapKeyGroup alone, and the
 * long paste passes through a KeyDecoder before its keys are pressed.
 */
#include <gtest/gtest.h>

#include "console/key_decoder.h"
#include "console/keys.h"
#include "search/palette_view.h"
#include "shell/program_control.h"
#include "support/form_harness.h"

namespace dovudir {
namespace {

using test::FormHarness;

// Where the cursor starts and what the list holds; the key loop is then run
// over the keys and the cursor and listTop it leaves are compared.
struct MoveCase {
    const char* name;
    int stampCount;
    int listedCount;  // -1: no search yet
    // The number of lines scrolled off above the list. With 23 rows in view, the last page of 50
    // lines starts at 50 - 23 = 27.
    int listTop;
    // Columns 1 to 3 are the stamps and 4 is the list. In the form, row 1 is the value in column
    // 2, row 2 holds printingFrom in column 2 and printingTo in column 3, and rows 4 to 8 are Pos,
    // orientation, RM, OM and OF. Row 3 has no field.
    int col, row;
    KeyScript keys;
    int wantCol, wantRow, wantListTop;
};

// The starting state is written directly and not reached by keys, so a case may begin at a place
// that the loop itself would not leave the cursor on.
void runMoveCases(const std::vector<MoveCase>& cases) {
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        harness.standardForm(c.stampCount);
        harness.state.results.listedCount = c.listedCount;
        harness.state.results.listTop = c.listTop;
        harness.placeCursor(c.col, c.row);
        harness.press(c.keys);
        EXPECT_EQ(harness.state.cursor.cursorCol, c.wantCol);
        EXPECT_EQ(harness.state.cursor.cursorRow, c.wantRow);
        EXPECT_EQ(harness.state.results.listTop, c.wantListTop);
        // The marker of the next turn stands left of the field or in column 26.
        const Screen& screen = harness.console.lastFrame();
        // Form fields begin at screen column 5 * col + 4 and the marker stands one cell before
        // them, at 8, 13 or 18. Cursor row 1 is screen row 2, hence the row + 1 below.
        const int markerCol = c.wantCol == 4 ? 26 : 5 * c.wantCol + 3;
        EXPECT_EQ(cp865ToUtf8(screen.textAt(c.wantRow + 1, markerCol, 1)), "►");
    }
}

// Right remembers the field it left, and Left from the list goes back there even if the cursor has
// moved in the list meanwhile: from stamp 3's row 7, Right, Down and Left end on row 7 again. With
// nothing remembered yet, Left goes to column 1, row 1.
TEST(KeyLoop, MovementKeys) {
    using namespace keys;
    // Paging moves listTop by 20, three less than the rows in view, and stops at the ends: from 0
    // to 20, but from 20 only to 27 in a list of 50, and from 5 back to 0. The cursor keeps its
    // row number, unless there is no such line in the list.
    runMoveCases({
        {"Up from Pos skips row 3 onto printingFrom", 3, -1, 0, 1, 4, {up}, 2, 2, 0},
        {"Up from stamp 3's Pos lands on printingTo", 3, -1, 0, 3, 4, {up}, 3, 2, 0},
        {"Up from the value field stays there", 3, -1, 0, 2, 1, {up}, 2, 1, 0},
        {"Down from printingTo onto stamp 3", 3, -1, 0, 3, 2, {down}, 3, 4, 0},
        {"Down from printingTo, two stamps shown", 2, -1, 0, 3, 2, {down}, 2, 4, 0},
        {"Down from printingTo, one stamp shown", 1, -1, 0, 3, 2, {down}, 1, 4, 0},
        {"Down from OF stays on OF", 3, -1, 0, 2, 8, {down}, 2, 8, 0},
        {"Up on the first list line scrolls", 3, 50, 5, 4, 1, {up}, 4, 1, 4},
        {"Down on the last list line scrolls", 3, 50, 0, 4, 23, {down}, 4, 23, 1},
        {"Down stops above the closing line", 3, 10, 0, 4, 9, {down}, 4, 9, 0},
        {"Left between the printing fields", 3, -1, 0, 3, 2, {left}, 2, 2, 0},
        {"Left from printingFrom stays", 3, -1, 0, 2, 2, {left}, 2, 2, 0},
        {"Left from stamp 1 stays", 3, -1, 0, 1, 6, {left}, 1, 6, 0},
        {"Right from the value field into the list", 3, -1, 0, 2, 1, {right}, 4, 1, 0},
        {"and Left back to the value field", 3, -1, 0, 2, 1, {right, left}, 2, 1, 0},
        {"Right from printingTo into the list and back", 3, -1, 0, 3, 2, {right, left}, 3, 2, 0},
        {"Right from the single stamp into the list", 1, -1, 0, 1, 6, {right}, 4, 1, 0},
        {"Right from stamp 2 of a pair into the list", 2, -1, 0, 2, 7, {right}, 4, 1, 0},
        {"Right from stamp 1 of a pair to stamp 2", 2, -1, 0, 1, 7, {right}, 2, 7, 0},
        {"Right from stamp 3 into the list", 3, 50, 0, 3, 7, {right}, 4, 7, 0},
        {"Left from the list back to stamp 3", 3, 50, 0, 3, 7, {right, down, left}, 3, 7, 0},
        {"Left after Right in the list: the pair's stamp 2", 2, 50, 0, 4, 7, {right, left}, 2, 7, 0},
        {"Left before any Right: row 1, column 1", 3, -1, 0, 4, 1, {left}, 1, 1, 0},
        {"Home in the form goes to stamp 1's Pos", 3, -1, 0, 3, 8, {home}, 1, 4, 0},
        {"End in the form goes there too", 3, -1, 0, 2, 1, {end}, 1, 4, 0},
        {"Home in the list shows the first page", 3, 50, 10, 4, 5, {home}, 4, 1, 0},
        {"End in the list shows the last page", 3, 50, 0, 4, 5, {end}, 4, 1, 27},
        {"End in a short list stays on page one", 3, 10, 0, 4, 5, {end}, 4, 1, 0},
        {"PgDn from a form field keeps its row number", 3, 50, 0, 1, 6, {pageDown}, 4, 6, 20},
        {"PgDn from a field before any search", 3, -1, 0, 1, 6, {pageDown}, 4, 1, 0},
        {"PgDn near the end stops at the last page", 3, 50, 20, 4, 3, {pageDown}, 4, 3, 27},
        {"PgUp from a field", 3, 50, 25, 2, 2, {pageUp}, 4, 2, 5},
        {"PgUp on the first page", 3, 50, 5, 4, 2, {pageUp}, 4, 2, 0},
        {"Tab goes to stamp 1's RM", 3, -1, 0, 3, 2, {tab}, 1, 6, 0},
        {"Shift-Tab too", 3, -1, 0, 4, 1, {shiftTab}, 1, 6, 0},
        {"F1 in the list returns to Pos", 3, 50, 0, 4, 9, {f1}, 1, 4, 0},
        {"F2 in the form keeps the cursor", 3, -1, 0, 2, 1, {f2}, 2, 1, 0},
        {"F1 takes the cursor off hidden stamps", 3, -1, 0, 3, 7, {f1}, 1, 7, 0},
        {"F3 in the list returns to Pos", 1, 50, 0, 4, 3, {f3}, 1, 4, 0},
        {"space does nothing", 3, -1, 0, 3, 5, {" "}, 3, 5, 0},
    });
}

// Each clamping rule on a cursor that a key (here: space, which does
// nothing) left out of bounds.
TEST(KeyLoop, ClampingRules) {
    // The number in a name is that of the rule. Rules can follow on one another: column 3 with a
    // single stamp goes to 2 and then to 1. They must spare row 2, where columns 2 and 3 are the
    // ends of the printing range and not stamps. For rule 11, 100 lines allow a listTop of at most
    // 100 - 23 = 77.
    runMoveCases({
        {"1: column below 1", 3, -1, 0, 0, 5, {" "}, 1, 5, 0},
        {"2: stamp 3 hidden", 2, -1, 0, 3, 5, {" "}, 2, 5, 0},
        {"3: stamp 2 hidden", 1, -1, 0, 2, 5, {" "}, 1, 5, 0},
        {"2 and 3: stamp 3 of a single", 1, -1, 0, 3, 6, {" "}, 1, 6, 0},
        {"2 and 3 leave the printing range alone", 1, -1, 0, 3, 2, {" "}, 3, 2, 0},
        {"4: below the OF row", 3, -1, 0, 1, 9, {" "}, 1, 8, 0},
        {"5: right of the list", 3, 50, 0, 6, 4, {" "}, 4, 4, 0},
        {"6: not on or below the closing line", 3, 10, 0, 4, 15, {" "}, 4, 9, 0},
        {"6: the list with no search", 3, -1, 0, 4, 7, {" "}, 4, 1, 0},
        {"7: the value row has one field", 3, -1, 0, 3, 1, {" "}, 2, 1, 0},
        {"8: the printing row has no column 1", 3, -1, 0, 1, 2, {" "}, 2, 2, 0},
        {"9: above row 1", 3, -1, 0, 1, 0, {" "}, 1, 1, 0},
        {"10: below the last list row", 3, 100, 0, 4, 30, {" "}, 4, 23, 0},
        {"11: listTop beyond the last page", 3, 100, 90, 4, 2, {" "}, 4, 2, 77},
        {"12: listTop below 0", 3, 100, -5, 4, 2, {" "}, 4, 2, 0},
    });
}

// Keys of one group must come out as the same key, and keys outside the groups unchanged. The
// groups do not follow symmetry: the opening bracket acts as the star, while the closing one stays
// itself.
TEST(KeyLoop, KeyGroupsActAsOneKey) {
    struct Case {
        ScriptKey typed;
        ScriptKey actsAs;
    };
    const Key f5 = keys::extended(63);
    const Key altC = keys::extended(46);  // its scan code is the "." byte, yet it is no "." key
    const std::vector<Case> cases = {
        {".", "."}, {":", "."}, {",", "."}, {";", "."}, {"<", "."}, {">", "."},
        {"÷"_cp, "÷"_cp}, {"-", "÷"_cp}, {"_", "÷"_cp}, {"+", "÷"_cp},
        {"?", "÷"_cp}, {"/", "÷"_cp},
        {"*", "*"}, {"'", "*"}, {"\\", "*"}, {"|", "*"}, {"ø"_cp, "*"}, {"Ø"_cp, "*"},
        {"(", "*"}, {"\"", "*"},
        {"§"_cp, "§"_cp}, {"½"_cp, "§"_cp}, {"`", "§"_cp}, {"~", "§"_cp},
        {"a", "a"}, {")", ")"}, {keys::f1, keys::f1}, {f5, f5}, {altC, altC},
    };
    for (const Case& c : cases) EXPECT_EQ(mapKeyGroup(c.typed), Key(c.actsAs)) << testing::PrintToString(Key(c.typed));
}

TEST(KeyLoop, DelAndInsToneDownAndRestoreListEntries) {
    FormHarness harness;
    harness.standardForm();
    harness.state.results.listedCount = 50;
    // The array is indexed by list line, starting at 1; 1 means shown normally and 0 toned down.
    harness.state.results.entryNormal.fill(1);
    harness.placeCursor(4, 3);
    harness.press({keys::del, keys::del, keys::up, keys::insert});
    EXPECT_EQ(harness.state.results.entryNormal[3], 0);
    EXPECT_EQ(harness.state.results.entryNormal[4], 1);
    EXPECT_EQ(harness.state.cursor.cursorRow, 5);

    // On the 23rd line Del tones the entry down and does not scroll.
    harness.placeCursor(4, 23);
    harness.press({keys::del});
    EXPECT_EQ(harness.state.results.entryNormal[23], 0);
    EXPECT_EQ(harness.state.cursor.cursorRow, 23);
    EXPECT_EQ(harness.state.results.listTop, 0);
}

TEST(KeyLoop, DelAndInsOutsideTheListDoNothing) {
    FormHarness harness;
    harness.standardForm();
    harness.state.results.listedCount = 50;
    harness.state.results.entryNormal.fill(1);
    harness.placeCursor(1, 6);
    // If Del or Ins ended the entry, the d would start a new text instead of joining the 5.
    // Letters typed here are stored as capitals.
    harness.press({"5", keys::del, keys::insert, "d"});
    EXPECT_EQ(harness.state.cursor.cursorRow, 6);
    EXPECT_EQ(harness.state.form.stamps[0].frameType, "5D");  // typing went on across both keys
    for (std::size_t entry = 0; entry <= 50; ++entry) EXPECT_EQ(harness.state.results.entryNormal[entry], 1) << entry;
}

TEST(KeyLoop, TabEmptiesTheStampRowsOnly) {
    FormHarness harness;
    harness.standardForm(2);
    harness.state.form.printingFrom = "5";
    harness.state.form.printingTo = "9";
    harness.state.form.includeUnknownOvals = 0;
    // All three rows are filled although two stamps are shown, so that the hidden third is seen to
    // be emptied as well.
    for (StampRow& stamp : harness.state.form.stamps) stamp = {"3", "R", "5D", "2", "1.87"};
    harness.placeCursor(2, 8);
    // The typed 1 leaves pending text, without which the check for an empty edit buffer would
    // prove nothing.
    harness.press({"1", keys::tab});
    const SearchForm& form = harness.state.form;
    EXPECT_EQ(form.value, "4ø"_cp);
    EXPECT_EQ(form.printingFrom, "5");
    EXPECT_EQ(form.printingTo, "9");
    EXPECT_EQ(form.stampCount, 2);
    EXPECT_EQ(form.includeUnknownOvals, 0);
    for (const StampRow& stamp : form.stamps) {
        for (const Text* field : {&stamp.pos, &stamp.frameOrientation, &stamp.frameType, &stamp.ovalType, &stamp.ofCode})
            EXPECT_EQ(*field, "·"_cp);
    }
    EXPECT_TRUE(harness.state.cursor.editBuffer.empty());
}

// Position 0 counts as the tenth and last. A pair from 9 takes 9 and 0 and fits, as does a strip
// from 8, but a strip from 9 would need an eleventh position. A position that is no digit is left
// alone.
TEST(KeyLoop, StampCountKeysEmptyPositionsThatWouldLeaveTheSheet) {
    struct Case {
        Key key;
        std::string_view firstPos;
        bool emptied;
    };
    const std::string_view oe = "ø"_cp;  // apart: Clang 14 crashes on the literal inside this table
    const std::vector<Case> cases = {
        {keys::f3, "9", true},  {keys::f3, "0", true},  {keys::f3, "8", false},
        {keys::f2, "0", true},  {keys::f2, "9", false}, {keys::f1, "0", false},
        {keys::f1, "9", false}, {keys::f3, oe, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(c.firstPos) + " key " + std::to_string(c.key.scanCode()));
        FormHarness harness;
        harness.standardForm(1);
        harness.state.form.stamps[0].pos = Text(c.firstPos);
        harness.state.form.stamps[1].pos = "x";
        // Shows what becomes of the other positions: y gives way to the empty mark together with
        // the first position, and otherwise stays, since a count key does not work out positions
        // anew.
        harness.state.form.stamps[2].pos = "y";
        harness.press({c.key});
        EXPECT_EQ(harness.state.form.stampCount, c.key == keys::f1 ? 1 : c.key == keys::f2 ? 2 : 3);
        EXPECT_EQ(harness.state.form.stamps[0].pos, c.emptied ? "·"_cp : c.firstPos);
        EXPECT_EQ(harness.state.form.stamps[2].pos, c.emptied ? "·"_cp : std::string_view("y"));
    }
}

TEST(KeyLoop, SectionKeyTogglesUnknownOvalsInTheLegend) {
    FormHarness harness;
    harness.standardForm();
    const Screen& screen = harness.console.screen();
    // The three presses use different keys of one group. The screen reference taken above sees
    // each redraw of the legend, so none has to be asked for here.
    harness.press({Text("§"_cp)});
    EXPECT_EQ(harness.state.form.includeUnknownOvals, 0);
    EXPECT_EQ(screen.textAt(15, 5, 5), "Excl.");
    EXPECT_EQ(screen.at(15, 5).fg, 4);
    harness.press({"~"});
    EXPECT_EQ(harness.state.form.includeUnknownOvals, 1);
    EXPECT_EQ(screen.textAt(15, 5, 5), "Incl.");
    EXPECT_EQ(screen.at(15, 5).fg, 2);
    // The toggle must test for 0 and not calculate with the old value, or 7 would not turn into 0.
    harness.state.form.includeUnknownOvals = 7;  // anything but 0 counts as on
    harness.press({"`"});
    EXPECT_EQ(harness.state.form.includeUnknownOvals, 0);
}

TEST(KeyLoop, BackspaceTakesBackTheLastCharacter) {
    struct Case {
        const char* name;
        int col, row;
        KeyScript keys;
        // Picks the part of the form to compare. Cases that join several fields also show what the
        // key did to the neighbours.
        Text (*field)(const SearchForm&);
        std::string_view want;
    };
    // Shortening printingFrom copies it to printingTo, so 65-70 becomes 6-6, and the remaining 6
    // is still open for typing, which gives 67-67. In the last case two Backspaces use up 4ø;
    // typing 2s then selects that value, whose full range 1-9 replaces 65-70.
    const std::vector<Case> cases = {
        {"printingFrom 65 becomes 6 in both", 2, 2, {keys::backspace},
         [](const SearchForm& f) { return f.printingFrom + "-" + f.printingTo; }, "6-6"},
        {"then typing goes on from there", 2, 2, {keys::backspace, "7"},
         [](const SearchForm& f) { return f.printingFrom + "-" + f.printingTo; }, "67-67"},
        {"one character erases", 1, 6, {keys::backspace}, [](const SearchForm& f) { return f.stamps[0].frameType; },
         "·"_cp},
        {"OF loses its last digit", 2, 8, {keys::backspace}, [](const SearchForm& f) { return f.stamps[1].ofCode; },
         "12."},
        {"on Pos all three positions go", 3, 4, {keys::backspace},
         [](const SearchForm& f) { return f.stamps[0].pos + f.stamps[1].pos + f.stamps[2].pos; },
         "···"_cp},
        {"the value is shortened and reselected", 2, 1, {keys::backspace, keys::backspace, "2", "s"},
         [](const SearchForm& f) { return f.value + " " + f.printingFrom + "-" + f.printingTo; }, "2s 1-9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        harness.standardForm();
        SearchForm& form = harness.state.form;
        form.printingFrom = "65";
        form.printingTo = "70";
        form.stamps[0].frameType = "D";
        form.stamps[1].ofCode = "12.5";
        for (StampRow& stamp : form.stamps) stamp.pos = "5";
        harness.placeCursor(c.col, c.row);
        harness.press(c.keys);
        EXPECT_EQ(cp865ToUtf8(c.field(form)), cp865ToUtf8(c.want));
    }
}

// In the RM field a dot puts the empty mark back, whereas in the OF row it belongs to the number
// and has to be stored.
TEST(KeyLoop, DotErasesExceptInTheOfRow) {
    FormHarness harness;
    harness.standardForm();
    harness.state.form.stamps[0].frameType = "5D";
    harness.placeCursor(1, 6);
    harness.press({"."});
    EXPECT_EQ(harness.state.form.stamps[0].frameType, "·"_cp);
    harness.placeCursor(1, 8);
    harness.press({"1", "2", ",", "5"});  // "," acts as "."
    EXPECT_EQ(harness.state.form.stamps[0].ofCode, "12.5");
}

TEST(KeyLoop, UnlistedExtendedKeyIsAppendedAsTwoCharacters) {
    FormHarness harness;
    harness.standardForm();
    harness.placeCursor(1, 6);
    // An extended key is the pair of a 0 and its scan code. The text is built from single
    // characters because a C string would end at the 0.
    const Text f5{'\0', static_cast<char>(63)};
    harness.press({keys::extended(63)});
    EXPECT_EQ(harness.state.form.stamps[0].frameType, f5);
    EXPECT_EQ(harness.state.cursor.editBuffer, f5);
    // The text cursor stands behind the two pending characters.
    EXPECT_EQ(harness.console.lastFrame().cursorCol(), 8 + 1 + 2);
    EXPECT_EQ(harness.console.lastFrame().cursorRow(), 7);
}

// The RM field keeps two characters, so of F5's pair only the 0 stays.
TEST(KeyLoop, ExtendedKeyAfterTextIsShapedByTheEntryRules) {
    FormHarness harness;
    harness.standardForm();
    harness.placeCursor(1, 6);
    harness.press({"B", keys::extended(63)});
    // The length is given so that the 0 counts in the comparison; on the screen it shows as a
    // blank.
    EXPECT_EQ(harness.state.form.stamps[0].frameType, std::string("B\0", 2));
    EXPECT_EQ(cp865ToUtf8(harness.console.lastFrame().textAt(7, 9, 3)), "B  ");
}

TEST(KeyLoop, TextCursorAndMarkerOfATurn) {
    FormHarness harness;
    harness.standardForm();
    harness.placeCursor(2, 2);
    // Down ends the entry, so the text cursor must stand on the first cell of stamp 2's Pos field,
    // column 14, and not two cells further on for the characters typed before.
    harness.press({"1", "2", keys::down});
    const Screen& frame = harness.console.lastFrame();
    EXPECT_TRUE(frame.cursorVisible());
    EXPECT_EQ(frame.cursorStart(), 4);
    EXPECT_EQ(frame.cursorEnd(), 5);
    EXPECT_EQ(frame.cursorRow(), 5);
    EXPECT_EQ(frame.cursorCol(), 14);
    EXPECT_EQ(cp865ToUtf8(frame.textAt(5, 13, 1)), "►");
    EXPECT_EQ(frame.textAt(3, 13, 1), " ");  // the old marker is wiped
    EXPECT_EQ(frame.at(5, 13).fg, 1);
}

TEST(KeyLoop, TextTypedInTheListLeavesTheCursorOnScreen) {
    FormHarness harness;
    harness.standardForm();
    harness.state.results.listedCount = 5;
    harness.placeCursor(4, 1);
    // The list's marker is in column 26, so 60 pending characters would put the text cursor at 26
    // + 1 + 60 = 87. It has to stop at the last column instead.
    harness.type(std::string(60, '7'));
    EXPECT_EQ(harness.state.cursor.editBuffer.size(), 60u);  // kept, as it changes no field
    EXPECT_EQ(harness.console.lastFrame().cursorRow(), 2);
    EXPECT_EQ(harness.console.lastFrame().cursorCol(), Screen::kCols);
}

// The marker of stamp 2 stands in column 13, which is also the fifth cell of stamp 1's OF field.
// Wiping it with a blank alone would leave 12.3, so the neighbour's text has to be put back.
TEST(KeyLoop, MarkerLeavingAnOfFieldKeepsTheNeighbourWhole) {
    FormHarness harness;
    harness.standardForm();
    harness.state.form.stamps[0].ofCode = "12.34";
    harness.placeCursor(2, 8);
    harness.press({keys::up});
    EXPECT_EQ(harness.console.lastFrame().textAt(9, 9, 5), "12.34");
}

TEST(KeyLoop, ReturnWithAnUnknownValueBeepsAndGoesToTheValue) {
    FormHarness harness;
    harness.standardForm();
    harness.placeCursor(1, 6);
    // Leaves pending text behind, which the failed Return must drop so that the next typing starts
    // the value afresh.
    harness.press({"5"});
    harness.state.form.value = "6s";
    // The value was set without typing, so the selection has to be brought in line by hand before
    // Return looks at it.
    showValueColours(harness.console.screen(), selectValue(harness.state.form, harness.state.catalogue));
    harness.press({keys::enter});
    EXPECT_EQ(harness.console.beeps(), 1);
    EXPECT_EQ(harness.state.cursor.cursorCol, 2);
    EXPECT_EQ(harness.state.cursor.cursorRow, 1);
    EXPECT_TRUE(harness.state.cursor.editBuffer.empty());
    // The harness has its own directory, so the absence of the file shows that the failed Return
    // saved nothing.
    EXPECT_FALSE(std::filesystem::exists((harness.dir / "RMO-304.CFG")));
}

TEST(KeyLoop, ReturnWithAKnownValueSnapsAndSaves) {
    FormHarness harness;
    harness.standardForm();
    harness.state.form.printingFrom = "97";
    harness.state.form.printingTo = "101";
    harness.placeCursor(4, 3);
    harness.press({keys::enter});
    EXPECT_EQ(harness.console.beeps(), 0);
    // The range widens outwards to the nearest bounds the value has: 97 goes down to 96 and 101 up
    // to 102.
    EXPECT_EQ(harness.state.form.printingFrom, "96");
    EXPECT_EQ(harness.state.form.printingTo, "102");
    EXPECT_EQ(harness.state.cursor.returnCol, 1);  // from the list Left goes to column 1
    EXPECT_EQ(harness.state.cursor.returnRow, 3);
    const std::string_view saved = "\"4ø\",\"96\",\"102\","_cp;
    // The file must hold the snapped range, so snapping has to come before saving. What follows
    // these first three fields is not compared.
    EXPECT_EQ(harness.dir.read("RMO-304.CFG").substr(0, saved.size()), saved);
}

// A paste only types text and Returns, however long it runs: the Tab and
// the ESCs pasted behind 5,000 Returns neither empty the stamp rows nor end
// the program, and the text lands in the field the Returns left it on.
TEST(KeyLoop, ALongPasteNeitherEmptiesTheFormNorQuits) {
    KeyDecoder decoder;
    decoder.feed("\x1b[200~");
    const std::string returns(5000, '\r');
    // Each pause is one millisecond short of the paste wait, while the five together last nearly
    // five waits. The paste stays open only if the wait starts again with new input.
    for (std::size_t at = 0; at < returns.size(); at += 1000) {
        decoder.feed(std::string_view(returns).substr(at, 1000));
        decoder.elapse(KeyDecoder::kPasteWaitMs - 1);
    }
    // The literal is split before 4s because a hex escape takes in all hex digits that follow, and
    // the 4 would become part of the ESC.
    decoder.feed("\t\x1b\x1b\x1b" "4s" "\x1b[201~");
    std::vector<Key> pasted;
    while (auto key = decoder.nextKey()) pasted.push_back(*key);

    FormHarness harness;
    harness.standardForm(2);
    for (StampRow& stamp : harness.state.form.stamps) stamp = {"3", "R", "5D", "2", "1.87"};
    harness.state.form.value = "6s";  // unknown: each Return only beeps and goes to the value
    showValueColours(harness.console.screen(), selectValue(harness.state.form, harness.state.catalogue));
    harness.placeCursor(1, 6);
    EXPECT_NO_THROW(harness.press(pasted));
    // One beep for each Return shows that none was lost. The first already moves the cursor to the
    // value, which is why 4s replaces 6s there and not the RM text.
    EXPECT_EQ(harness.console.beeps(), 5000);
    EXPECT_EQ(harness.state.form.value, "4s");
    EXPECT_EQ(harness.state.form.stampCount, 2);
    for (const StampRow& stamp : harness.state.form.stamps) {
        const Text fields[] = {stamp.pos, stamp.frameOrientation, stamp.frameType, stamp.ovalType, stamp.ofCode};
        // The brackets around the second vector keep the macro from splitting its arguments at the
        // commas inside the braces.
        EXPECT_EQ(std::vector<Text>(std::begin(fields), std::end(fields)), (std::vector<Text>{"3", "R", "5D", "2", "1.87"}));
    }
}

TEST(KeyLoop, EscQuitsWithTheSettingsSaved) {
    FormHarness harness;
    harness.standardForm();
    // The keys are queued and the loop called directly, so that its exception reaches the check
    // below. The settings must be written and the screen blanked before it is thrown.
    harness.console.addKeys({keys::esc});
    EXPECT_THROW(runKeyLoop(harness.state, harness.console, harness.control), ProgramExit);
    EXPECT_TRUE(std::filesystem::exists((harness.dir / "RMO-304.CFG")));
    EXPECT_EQ(harness.console.lastFrame().rowText(2), Text(80, ' '));
}

TEST(KeyLoop, AltSSavesAndRestarts) {
    FormHarness harness;
    harness.standardForm();
    harness.console.addKeys({keys::altS, keys::esc});  // the viewer, left at once
    // The viewer reads from the same key queue and takes the ESC, so the loop ends with a restart
    // and not with the exit that ESC in the form would bring.
    EXPECT_THROW(runKeyLoop(harness.state, harness.console, harness.control), ProgramRestart);
    EXPECT_TRUE(std::filesystem::exists((harness.dir / "RMO-304.CFG")));
}

}  // namespace
}  // namespace dovudir
