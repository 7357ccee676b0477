#include <gtest/gtest.h>

#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "support/form_harness.h"

namespace dovudir {
namespace {

struct SelectCase {
    std::string_view typed;
    std::string_view value;
    std::string_view lastPrinting;
    std::string_view from;
    std::string_view to;
    int centre;  // palette register 5 afterwards
    int frame;   // palette register 6 afterwards
};

TEST(SelectValue, NormalizesAndSetsRangeAndColours) {
    const SelectCase cases[] = {
        {"4ø"_cp, "4ø"_cp, "130", "1", "130", 17, 56},
        {"4o", "4ø"_cp, "130", "1", "130", 17, 56},
        {"4O", "4ø"_cp, "130", "1", "130", 17, 56},
        {"4*", "4ø"_cp, "130", "1", "130", 17, 56},  // the ø key arrives as "*"
        {"20ø"_cp, "20ø"_cp, "7", "1a", "7", 56, 4},
        {"2s", "2s", "9", "1", "9", 17, 56},
        {"48s", "48s", "1", "1", "1", 40, 20},
        {"100ø"_cp, "100ø"_cp, "11", "1", "11", 20, 56},
        {"50c", "50c", "2", "1", "2", 40, 40},
        {"12c", "12c", "2", "1", "2", 16, 28},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(c.typed));
        test::FormHarness harness;
        harness.state.form.value = Text(c.typed);
        showValueColours(harness.console.screen(), selectValue(harness.state.form, harness.state.catalogue));
        EXPECT_EQ(harness.state.form.value, c.value);
        EXPECT_EQ(harness.state.catalogue.valueKnown, 1);
        EXPECT_EQ(harness.state.catalogue.lastPrinting, c.lastPrinting);
        EXPECT_EQ(harness.state.form.printingFrom, c.from);
        EXPECT_EQ(harness.state.form.printingTo, c.to);
        EXPECT_EQ(harness.console.screen().palette(5), c.centre);
        EXPECT_EQ(harness.console.screen().palette(6), c.frame);
    }
}

TEST(SelectValue, UnknownValueKeepsThePreviousColours) {
    for (std::string_view unknown : {std::string_view("6s"), std::string_view("2S"), std::string_view("1"), "4ø "_cp, std::string_view()}) {
        SCOPED_TRACE(cp865ToUtf8(unknown));
        test::FormHarness harness;
        harness.state.form.value = "3c";
        showValueColours(harness.console.screen(), selectValue(harness.state.form, harness.state.catalogue));
        harness.state.form.value = Text(unknown);
        showValueColours(harness.console.screen(), selectValue(harness.state.form, harness.state.catalogue));
        EXPECT_EQ(harness.state.catalogue.valueKnown, 0);
        EXPECT_EQ(harness.state.catalogue.lastPrinting, "0");
        EXPECT_EQ(harness.state.form.printingFrom, "0");
        EXPECT_EQ(harness.state.form.printingTo, "0");
        EXPECT_EQ(harness.console.screen().palette(5), 4);
        EXPECT_EQ(harness.console.screen().palette(6), 17);
    }
}

struct SnapCase {
    std::string_view value;
    std::string_view from, to;
    std::string_view snappedFrom, snappedTo;
};

TEST(SnapPrintingRange, WidensToWholeJointPrintings) {
    const SnapCase cases[] = {
        {"4s", "3", "12", "2", "12"},
        {"4s", "1", "2", "1", "3"},
        {"4ø"_cp, "97", "101", "96", "102"},
        {"4ø"_cp, "5", "4", "4", "5"},
        {"4ø"_cp, "113", "112", "112", "113"},
        {"8ø"_cp, "10", "103", "9", "104"},
        {"50ø"_cp, "13", "14", "12", "14"},
        {"2s", "3", "5", "3", "5"},          // no joint printings
        {"4ø"_cp, "097", "96 ", "097", "96 "},  // compared as texts: not snapped
        {"8s", "2", "3", "2", "3"},           // the joint pair belongs to "4s"
    };
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(c.value) + " " + std::string(c.from) + "-" + std::string(c.to));
        test::FormHarness harness;
        harness.state.form.value = Text(c.value);
        harness.state.form.printingFrom = Text(c.from);
        harness.state.form.printingTo = Text(c.to);
        snapPrintingRange(harness.state.form);
        EXPECT_EQ(harness.state.form.printingFrom, c.snappedFrom);
        EXPECT_EQ(harness.state.form.printingTo, c.snappedTo);
    }
}

}  // namespace
}  // namespace dovudir
