/*
 * Checks how setSkipTarget turns a value, a starting printing and its number into the number at
 * which loading starts. The call works in place on the fixture's ProgramState, so each test fills
 * the form and search fields first and then reads back both the target and the inputs. Ordinary
 * printings must leave the inputs alone, while one printing of 8ø has its label and range
 * rewritten.
 */
#include "search/start_printing_table.h"

#include <gtest/gtest.h>

#include "schema/schema_tables.h"
#include "state/program_state.h"

namespace dovudir {
namespace {

struct SkipTarget : ::testing::Test {
    ProgramState state{"."};
};

TEST_F(SkipTarget, StartsLoadingAsManyPrintingsEarlyAsTheTableSays) {
    struct Case {
        std::string_view value, printing;
        int fromNumber, skipTarget;
    };
    const Case cases[] = {
        {"4ø"_cp, "11b", 11, 10},  // the number of a label is its leading number
        {"4ø"_cp, "130", 130, 128},
        {"4s", "9", 9, 6},
        {"4s", "8", 8, 6},
        {"2s", "4", 4, 3},
        {"16ø"_cp, "33A", 33, 32},
        {"16ø"_cp, "33a", 33, 33},  // keys are case-sensitive
        {"4ø"_cp, "11", 11, 11},    // unnamed printings start where they are
        {"4S", "9", 9, 9},
        {"4ø1"_cp, "1b", 1, 1},     // value and printing are kept apart: no "4ø11b"
        {"6s", "1", 1, 1},
    };
    // All cases share one state, so skipTarget still holds the previous result: 4ø "11" must bring
    // it from 33 to 11, which fails if an unnamed printing leaves it unwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(Text(c.value) + Text(c.printing));
        state.form.value = Text(c.value);
        state.form.printingFrom = Text(c.printing);
        state.search.fromNumber = c.fromNumber;
        // No case uses 77 elsewhere, so a changed upper bound shows up.
        state.search.toNumber = 77;
        setSkipTarget(state.form.value, state.form.printingFrom, state.search.fromNumber, state.search.toNumber, state.loader.skipTarget);
        EXPECT_EQ(state.loader.skipTarget, c.skipTarget);
        EXPECT_EQ(state.form.printingFrom, c.printing);
        EXPECT_EQ(state.search.fromNumber, c.fromNumber);
        EXPECT_EQ(state.search.toNumber, 77);
    }
}

// The range 10 to 10 becomes 9 to 9, matching the leading number of "9b-10".
TEST_F(SkipTarget, PrintingTenOfEightOreBecomesTheJointLabel) {
    state.form.value = Text("8ø"_cp);
    state.form.printingFrom = "10";
    state.search.fromNumber = 10;
    state.search.toNumber = 10;
    setSkipTarget(state.form.value, state.form.printingFrom, state.search.fromNumber, state.search.toNumber, state.loader.skipTarget);
    EXPECT_EQ(state.form.printingFrom, "9b-10");
    EXPECT_EQ(state.loader.skipTarget, 9);
    EXPECT_EQ(state.search.fromNumber, 9);
    EXPECT_EQ(state.search.toNumber, 9);
    // The rewritten label is one the extra-load table names.
    EXPECT_TRUE(needsExtraLoad(state.form.value, state.form.printingFrom));
}

}  // namespace
}  // namespace dovudir
