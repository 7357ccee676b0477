#include <gtest/gtest.h>

#include "console/keys.h"
#include "form/field_rules.h"
#include "search/palette_view.h"
#include "support/form_harness.h"

namespace dovudir {
namespace {

using Field = Text (*)(const SearchForm&);

Text value(const SearchForm& f) { return f.value; }
Text range(const SearchForm& f) { return f.printingFrom + "-" + f.printingTo; }
Text valueAndRange(const SearchForm& f) { return f.value + " " + range(f); }
Text positions(const SearchForm& f) { return f.stamps[0].pos + "," + f.stamps[1].pos + "," + f.stamps[2].pos; }
Text orientation1(const SearchForm& f) { return f.stamps[0].frameOrientation; }
Text frameType1(const SearchForm& f) { return f.stamps[0].frameType; }
Text ovalType2(const SearchForm& f) { return f.stamps[1].ovalType; }
Text ofCode3(const SearchForm& f) { return f.stamps[2].ofCode; }

// Keys typed on one field of a form "4ø" (printings 1 to 130, range 65 to 70,
// positions 5, 6, 7) and what the field holds afterwards.
struct EntryCase {
    const char* name;
    int stampCount;
    int col, row;
    KeyScript keys;
    Field field;
    std::string_view want;
    int beeps = 0;
};

std::vector<Key> typed(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(keys::character(c));
    return keys;
}

void runEntryCases(const std::vector<EntryCase>& cases) {
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::FormHarness harness;
        harness.standardForm(c.stampCount);
        SearchForm& form = harness.state.form;
        form.printingFrom = "65";
        form.printingTo = "70";
        form.stamps[0].pos = "5";
        form.stamps[1].pos = "6";
        form.stamps[2].pos = "7";
        harness.placeCursor(c.col, c.row);
        harness.press(c.keys);
        EXPECT_EQ(cp865ToUtf8(c.field(form)), cp865ToUtf8(c.want));
        EXPECT_EQ(harness.console.beeps(), c.beeps);
    }
}

constexpr std::string_view kOeKey = "ø"_cp;
const std::string oeKey{kOeKey};

TEST(FieldEntry, Value) {
    runEntryCases({
        {"upper case is lowered", 3, 2, 1, {keys::backspace, keys::backspace, "2", "S"}, valueAndRange, "2s 1-9"},
        {"a fifth character is cut off", 3, 2, 1, {keys::backspace, keys::backspace, "1", "2", "3", "4", "5"},
         value, "1234"},
        {"4o", 3, 2, 1, {keys::backspace, "o"}, valueAndRange, "4ø 1-130"_cp},
        {"4O", 3, 2, 1, {keys::backspace, "O"}, valueAndRange, "4ø 1-130"_cp},
        {"4 and the ø key", 3, 2, 1, {keys::backspace, oeKey}, valueAndRange, "4ø 1-130"_cp},
        {"20ø starts at 1a", 3, 2, 1, {keys::backspace, keys::backspace, "2", "0", "o"}, range, "1a-7"},
        {"a value on its way is unknown", 3, 2, 1, {keys::backspace, keys::backspace, "1", "0"}, range, "0-0"},
        {"10c at last sets its range", 3, 2, 1, {keys::backspace, keys::backspace, "1", "0", "c"}, range, "1-8"},
    });
}

TEST(FieldEntry, PrintingRange) {
    runEntryCases({
        {"a letter after a number is dropped", 3, 2, 2, typed("7a"), range, "7-7"},
        {"a fourth digit is cut off", 3, 2, 2, typed("1234"), range, "123-123"},
        {"above the last printing", 3, 3, 2, typed("200"), range, "65-130"},
        {"printingFrom above the last printing", 3, 2, 2, typed("999"), range, "130-130"},
        {"printingTo below printingFrom", 3, 3, 2, typed("12"), range, "65-65"},
        {"printingTo follows a larger printingFrom", 3, 2, 2, typed("80"), range, "80-80"},
        {"\".\" on printingFrom empties both", 3, 2, 2, {"."}, range, "-"},
        {"Backspace on one character does the same", 3, 2, 2, {"4", keys::backspace, keys::backspace}, range, "-"},
        {"\".\" on printingTo copies printingFrom", 3, 3, 2, {"."}, range, "65-65"},
        {"a minus on printingTo", 3, 3, 2, {"-"}, range, "65-65"},
        {"a sub-printing letter cannot be typed", 3, 2, 2, typed("3b"), range, "3-3"},
    });
}

TEST(FieldEntry, PositionsWithThreeStamps) {
    runEntryCases({
        {"3 at stamp 1", 3, 1, 4, {"3"}, positions, "3,4,5"},
        {"3 at stamp 2", 3, 2, 4, {"3"}, positions, "2,3,4"},
        {"3 at stamp 3", 3, 3, 4, {"3"}, positions, "1,2,3"},
        {"9 at stamp 1 does not fit", 3, 1, 4, {"9"}, positions, "5,6,7", 1},
        {"8 at stamp 1 fits", 3, 1, 4, {"8"}, positions, "8,9,0"},
        {"0 at stamp 3", 3, 3, 4, {"0"}, positions, "8,9,0"},
        {"1 at stamp 2 does not fit", 3, 2, 4, {"1"}, positions, "5,6,7", 1},
        {"9 at stamp 2 fits", 3, 2, 4, {"9"}, positions, "8,9,0"},
        {"0 at stamp 2 does not fit", 3, 2, 4, {"0"}, positions, "5,6,7", 1},
        {"2 at stamp 3 does not fit", 3, 3, 4, {"2"}, positions, "5,6,7", 1},
        {"only the last character counts", 3, 1, 4, {"3", "4"}, positions, "4,5,6"},
    });
}

TEST(FieldEntry, PositionsWithOneAndTwoStamps) {
    runEntryCases({
        {"0 at a single stamp", 1, 1, 4, {"0"}, positions, "0,11,12"},
        {"1 at a single stamp", 1, 1, 4, {"1"}, positions, "1,2,3"},
        {"9 at stamp 1 of a pair", 2, 1, 4, {"9"}, positions, "9,0,11"},
        {"0 at stamp 1 of a pair does not fit", 2, 1, 4, {"0"}, positions, "5,6,7", 1},
        {"0 at stamp 2 of a pair", 2, 2, 4, {"0"}, positions, "9,0,11"},
        {"1 at stamp 2 of a pair does not fit", 2, 2, 4, {"1"}, positions, "5,6,7", 1},
    });
}

TEST(FieldEntry, PositionMarks) {
    runEntryCases({
        {"n", 3, 2, 4, {"n"}, positions, "n,n,n"},
        {"N", 3, 3, 4, {"N"}, positions, "n,n,n"},
        {"the ø key", 3, 1, 4, {oeKey}, positions, "ø,ø,ø"_cp},
        {"\".\" empties all three", 3, 1, 4, {"."}, positions, "·,·,·"_cp},
        {"Backspace empties all three", 3, 2, 4, {keys::backspace}, positions, "·,·,·"_cp},
        {"minus beeps", 3, 1, 4, {"-"}, positions, "5,6,7", 1},
        {"a letter beeps", 3, 1, 4, {"x"}, positions, "5,6,7", 1},
    });
}

TEST(FieldEntry, FrameOrientation) {
    runEntryCases({
        {"r", 3, 1, 5, {"r"}, orientation1, "R"},
        {"only the last key counts", 3, 1, 5, {"t", "o"}, orientation1, "O"},
        {"u", 3, 1, 5, {"u"}, orientation1, "U"},
        {"x beeps and erases", 3, 1, 5, {"r", "x"}, orientation1, "·"_cp, 1},
        {"\"*\" beeps and erases", 3, 1, 5, {"*"}, orientation1, "·"_cp, 1},
        {"minus beeps and erases", 3, 1, 5, {"-"}, orientation1, "·"_cp, 1},
        {"\".\" erases silently", 3, 1, 5, {"t", "."}, orientation1, "·"_cp},
    });
}

TEST(FieldEntry, FrameType) {
    runEntryCases({
        {"5d", 3, 1, 6, typed("5d"), frameType1, "5D"},
        {"5D1 keeps the type only", 3, 1, 6, typed("5D1"), frameType1, "5D"},
        {"3h", 3, 1, 6, typed("3h"), frameType1, "3h"},
        {"3H", 3, 1, 6, typed("3H"), frameType1, "3h"},
        {"\"*\" first stands alone", 3, 1, 6, typed("*5d"), frameType1, "*"},
        {"minus first gives without", 3, 1, 6, {"-"}, frameType1, "÷"_cp},
        {"after without the next key starts anew", 3, 1, 6, {"-", "4", "b"}, frameType1, "4B"},
    });
}

TEST(FieldEntry, OvalType) {
    runEntryCases({
        {"2a keeps the type only", 3, 2, 7, typed("2a"), ovalType2, "2"},
        {"12 stays", 3, 2, 7, typed("12"), ovalType2, "12"},
        {"a single letter stays", 3, 2, 7, typed("a"), ovalType2, "A"},
        {"a third digit is cut off", 3, 2, 7, typed("123"), ovalType2, "12"},
        {"a mark behind a digit is dropped", 3, 2, 7, {"2", "*"}, ovalType2, "2"},
        {"\"*\" first", 3, 2, 7, {"*", "2"}, ovalType2, "*"},
        {"minus first", 3, 2, 7, {"-"}, ovalType2, "÷"_cp},
    });
}

TEST(FieldEntry, OfCode) {
    runEntryCases({
        {"12.5 stays", 3, 3, 8, typed("12.5"), ofCode3, "12.5"},
        {"a trailing dot stays", 3, 3, 8, typed("12."), ofCode3, "12."},
        {"six digits stay", 3, 3, 8, typed("123456"), ofCode3, "123456"},
        {"seven digits leave five", 3, 3, 8, typed("1234567"), ofCode3, "12345"},
        {"12.5A leaves the first character", 3, 3, 8, typed("12.5A"), ofCode3, "1"},
        {"\".\" first erases", 3, 3, 8, {"."}, ofCode3, "·"_cp},
        {"\"*\" first", 3, 3, 8, {"*", "1"}, ofCode3, "*"},
        {"minus first", 3, 3, 8, {"-"}, ofCode3, "÷"_cp},
    });
}

// A settings file can leave a field longer than typing makes it. Passing
// over it keeps it; a key typed there starts the field anew, and Backspace
// shortens it by one, both judged by the typing rules.
TEST(FieldEntry, AnOverlongStoredTextIsKeptUntilTypedOver) {
    struct Case {
        const char* name;
        KeyScript keys;
        std::string_view want;  // RM and OF of stamp 1
    };
    const Case cases[] = {
        {"passing over both", {keys::down, keys::down, keys::down}, "5D1 12.3456789"},
        {"a key on RM", {"7"}, "7 12.3456789"},
        {"Backspace on RM", {keys::backspace}, "5D 12.3456789"},
        {"Backspace on OF", {keys::down, keys::down, keys::backspace}, "5D1 12.34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::FormHarness harness;
        harness.standardForm();
        StampRow& stamp = harness.state.form.stamps[0];
        stamp.frameType = "5D1";
        stamp.ofCode = "12.3456789";
        harness.placeCursor(1, 6);
        harness.press(c.keys);
        EXPECT_EQ(stamp.frameType + " " + stamp.ofCode, c.want);
        EXPECT_EQ(harness.console.beeps(), 0);
    }
}

// The key loop never applies an empty text, but the data tool's options
// can be empty: the rules must take one without reading past its end.
TEST(FieldRules, AnEmptyTextEntersNothingAndReadsNothing) {
    EXPECT_FALSE(enterPositions("", 0, 1));
    EXPECT_TRUE(enterOrientation("").refused);
    for (FieldKind kind : {FieldKind::frameType, FieldKind::ovalType, FieldKind::ofCode}) {
        const StampEntry entry = enterStampText(kind, "");
        EXPECT_EQ(entry.text, "");
        EXPECT_FALSE(entry.refused);
    }
}

TEST(FieldEntry, EveryEntryKeepsTheRangeWithinTheValue) {
    // A saved range beyond the last printing stands until a field is entered.
    test::FormHarness harness;
    harness.standardForm();
    harness.state.form.value = "2s";
    showValueColours(harness.console.screen(), selectValue(harness.state.form, harness.state.catalogue));
    harness.state.form.printingFrom = "12";
    harness.state.form.printingTo = "40";
    harness.placeCursor(1, 7);
    harness.press({});
    EXPECT_EQ(range(harness.state.form), "12-40");
    harness.press({"2"});
    EXPECT_EQ(range(harness.state.form), "9-9");
}

TEST(FieldEntry, ValueEntryClearsThePrintingLabel) {
    test::FormHarness harness;
    harness.standardForm();
    harness.state.loader.printingLabel = "96-97";
    harness.press({keys::backspace});
    EXPECT_TRUE(harness.state.loader.printingLabel.empty());
}

TEST(FieldEntry, RowOneColumnOneHoldsNoFieldForOneTurnOnly) {
    // Left before any Right leaves the cursor on row 1, column 1, beside the
    // value; the next key's clamping brings it onto the value field, so what
    // is typed there goes into the value.
    test::FormHarness harness;
    harness.standardForm();
    harness.placeCursor(4, 1);
    harness.press({keys::left});
    EXPECT_EQ(harness.state.cursor.cursorCol, 1);
    EXPECT_EQ(harness.state.cursor.cursorRow, 1);
    EXPECT_EQ(cp865ToUtf8(harness.console.lastFrame().textAt(2, 8, 1)), "►");
    harness.press({"2", "s"});
    EXPECT_EQ(harness.state.cursor.cursorCol, 2);
    EXPECT_EQ(valueAndRange(harness.state.form), "2s 1-9");
}

}  // namespace
}  // namespace dovudir
