#include "schema/schema_tables.h"

#include <gtest/gtest.h>

#include "state/program_state.h"

namespace dovudir {
namespace {

struct StateFixture : ::testing::Test {
    ProgramState state{"."};
};

using Sheets = StateFixture;

TEST_F(Sheets, SingleSheetByValueOrByPrinting) {
    struct Case {
        std::string_view value, printing;
        int sheet;
    };
    const Case cases[] = {
        {"16ø"_cp, "8", 0},  {"1c", "10", 0},   {"20ø"_cp, "1a", 0}, {"20ø"_cp, "2", 1},
        {"5ø"_cp, "4", 0},   {"5ø"_cp, "3", 1}, {"2s", "3a", 0},
        {"2s", "3", 1},  // captioned "3a", but only the label itself has one sheet
        {"2s", "3b", 1},     {"4ø"_cp, "1", 1}, {"3S", "5", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.value) + Text(c.printing));
        state.view.sheet = Sheet::b;
        state.form.value = Text(c.value);
        state.form.printingFrom = Text(c.printing);
        chooseSheet(state.view, state.form.value, state.form.printingFrom);
        EXPECT_EQ(static_cast<int>(state.view.sheet), c.sheet);
    }
}

TEST(PrintingCaption, NamesJointAndSubPrintingsAndDefaultsToTheText) {
    struct Case {
        std::string_view value, printing, caption;
    };
    const Case cases[] = {
        {"2s", "3", "3a"},       {"4s", "2", "2-3"},         {"4ø"_cp, "96", "96-97"},
        {"16ø"_cp, "33", "33A"}, {"20ø"_cp, "1", "1a"},      {"50ø"_cp, "12", "12-13"},
        {"10c", "6", "6a"},      {"4ø"_cp, "97", "97"},      {"4ø"_cp, "11b", "11b"},
        {"4s", "3", "3"},
    };
    for (const Case& c : cases) EXPECT_EQ(printingCaption(c.value, c.printing), c.caption) << c.printing;
}

TEST(ExtraLoad, OnlyTheNamedPrintings) {
    EXPECT_TRUE(needsExtraLoad("4ø"_cp, "11b"));
    EXPECT_TRUE(needsExtraLoad("16ø"_cp, "33B"));
    EXPECT_TRUE(needsExtraLoad("4s", "12"));
    EXPECT_FALSE(needsExtraLoad("16ø"_cp, "33b"));
    EXPECT_FALSE(needsExtraLoad("4ø"_cp, "11a"));
    EXPECT_FALSE(needsExtraLoad("8ø"_cp, "10"));
}

TEST(TypedPrinting, KeepsLabelsReducesNumbersAndMapsSubPrintings) {
    struct Case {
        std::string_view value, typed, printing;
    };
    const Case cases[] = {
        {"16ø"_cp, "33a", "33A"},  // case fix before the kept-label check
        {"16ø"_cp, "33B", "33B"},
        {"16ø"_cp, "33 a", "33A"}, // blanks go after the case fix: reduced to 33, then 33A
        {"16ø"_cp, "33", "33A"},
        {"4ø"_cp, "11B", "11b"},
        {"4ø"_cp, " 1 1 b", "11b"},
        {"4ø"_cp, "11c", "11a"},
        {"4ø"_cp, "12x", "12"},
        {"4ø"_cp, "7.6", "8"},
        {"4ø"_cp, "097", "97"},
        {"4ø"_cp, "-3", "3"},
        {"8ø"_cp, "10", "9b-10"},
        {"8ø"_cp, "9", "9a"},
        {"8ø"_cp, "9B", "9b"},
        {"20ø"_cp, "1", "1a"},
        {"2s", "3", "3a"},
        {"2s", "3b", "3b"},
        {"4s", "3", "3"},
        {"3c", "6", "6a"},
        {"4c", "6a", "6"},  // the kept labels belong to their values only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.value) + "|" + Text(c.typed));
        EXPECT_EQ(normalizeTypedPrinting(c.value, c.typed), c.printing);
    }
}

TEST(Renumbering, SettingNamesExactlyAndRfTextsWithTheirDot) {
    struct Case {
        std::string_view text, name, rf;
    };
    const Case cases[] = {
        {"18", "5", "18"},      {"18A", "5A", "18A"},    {"18B", "5B", "18B"},
        {"58", "28", "58"},     {"73", "43", "73"},      {"18b", "18b", "18b"},
        {"180", "180", "180"},  {"58.", "58.", "28."},   {"58.37", "58.37", "28.37"},
        {"18.4 ", "18.4 ", "5.4 "}, {"581.2", "581.2", "581.2"},
        {"5.8", "5.8", "5.8"},  {"19.2", "19.2", "19.2"}, {"", "", ""},
        {"7`", "7`", "7`"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(renumberFrameSetName(c.text), c.name);
        EXPECT_EQ(renumberRf(c.text), c.rf);
    }
}

TEST(ValueCaption, CurrencyWordsAndTheSingleCent) {
    struct Case {
        std::string_view value, caption;
    };
    const Case cases[] = {
        {"4ø"_cp, "4 øre"_cp}, {"2s", "2 skilling"}, {"10c", "10 cents"},
        {"1c", "1 cent"},      {"100ø"_cp, "100 øre"_cp}, {"4S", ""},
        {"6x", ""},            {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(valueCaption(c.value), c.caption) << c.value;
}

using DataPatches = StateFixture;

TEST_F(DataPatches, FourOreNineGetsTwoRfTextsAndSixteenOreEightOneOfText) {
    state.frames[65].rf = "  .65 ";
    state.frames[75].rf = "  .75 ";
    applyViewerDataPatches(state.frames, "4ø"_cp, "10");
    EXPECT_EQ(state.frames[65].rf, "  .65 ");
    applyViewerDataPatches(state.frames, "4ø"_cp, "9");
    EXPECT_EQ(state.frames[65].rf, "/.265");
    EXPECT_EQ(state.frames[75].rf, "/.275");
    EXPECT_EQ(state.frames[165].rf, "");

    EXPECT_EQ(displayedOfOverride("16ø"_cp, "8", 94), std::optional<Text>("106/87"));
    EXPECT_EQ(displayedOfOverride("16ø"_cp, "8", 95), std::nullopt);
    EXPECT_EQ(displayedOfOverride("16ø"_cp, "9", 94), std::nullopt);
    EXPECT_EQ(displayedOfOverride("4ø"_cp, "9", 65), std::nullopt);
}

}  // namespace
}  // namespace dovudir
