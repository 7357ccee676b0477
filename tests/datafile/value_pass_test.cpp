#include "datafile/value_pass.h"

#include <gtest/gtest.h>

#include "datafile/loader_fixture.h"
#include "datafile/printing_loader.h"

namespace dovudir {
namespace {

using test::LoaderFixture;
using test::positionLine;

TEST(ValuePass, LocatesOnChangeAndEndsAtOnceWithoutABlock) {
    // The frame section reads like a printing: a pass that took offset 0 for
    // a missing block would deliver it.
    LoaderFixture f({"T1", positionLine("A  1", ' ', ' ', ' ', "fr", ""), "E1", "^F"},
                    {{"1c", {"T1", positionLine("A  1", ' ', ' ', ' ', "1", ""), "T2", "^F"}}});
    ProgramState& s = f.state();
    struct Step { const char* value; bool found; int first; int flag; } steps[] = {
        {"2c", false, 9999, 1},  // looked for to the end of the file
        {"2c", false, 9999, 0},  // the same value is not looked for again
        {"1c", true, 1, 0},
        {"1c", true, 1, 0},      // a new pass from the first printing
        {"2c", false, 9999, 1},
        {"", false, 9999, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.value);
        s.ioErrorFlag = 0;
        s.ovals[1].om.clear();
        EXPECT_EQ(f.startPassFound(step.value), step.found);
        EXPECT_EQ(s.loader.lastLocatedValue, step.value);
        EXPECT_EQ(f.next(), step.first);
        EXPECT_EQ(s.ovals[1].om, step.found ? "1" : "");
        EXPECT_EQ(s.ioErrorFlag, step.flag);
        if (!step.found) {
            EXPECT_EQ(f.next(), 9999);
        }
    }
}

TEST(ValuePass, AFreshStateKnowsNoBlockForTheEmptyValue) {
    LoaderFixture f({"T1", positionLine("A  1", ' ', ' ', ' ', "fr", ""), "^F"}, {});
    EXPECT_FALSE(f.startPassFound(""));
    EXPECT_EQ(f.next(), 9999);
    EXPECT_EQ(f.state().ovals[1].om, "");
}

// The file replaced in place by one of another layout, between two passes
// or during one: the next pass reads the new file as the first pass of a run
// would, its block and frame settings where they now stand.
TEST(ValuePass, AFileChangedUnderTheLoaderIsReadAfreshByTheNextPass) {
    auto frameLine = [](std::string_view rm) { return positionLine("A  1", ' ', ' ', ' ', rm, ""); };
    const std::vector<Text> oldFrames = {"^ frames", "E1", frameLine("1"), "E2", frameLine("2"), "^F"};
    const std::vector<test::FixtureBlock> oldBlocks = {
        {"1c", {"T1", "X0", positionLine("A  1", ' ', ' ', ' ', "a", ""), "R1", "T2", "R2", "T3", "^F"}}};
    const std::vector<Text> newFrames = {"^ new", "^ frames", "E1", frameLine("9"), "E2", frameLine("8"), "E3", "^F"};
    const std::vector<test::FixtureBlock> newBlocks = {
        {"2c", {"T1", "^F"}},
        {"1c", {"T1", "X0", positionLine("A  1", ' ', ' ', ' ', "x", ""), "R2", "T2", "R1", "T3", "X0", "T4", "^F"}}};

    // What a pass over the block gives: each printing with A1's oval and frame.
    auto pass = [](LoaderFixture& f) {
        std::vector<std::string> printings;
        f.startPass("1c");
        while (f.next() != 9999)
            printings.push_back(f.state().loader.printingLabel + " " + Text(f.state().ovals[1].om) + " " +
                                Text(f.state().frames[1].rm));
        return printings;
    };
    LoaderFixture fresh(newFrames, newBlocks);
    const std::vector<std::string> expected = pass(fresh);
    ASSERT_EQ(expected, (std::vector<std::string>{"1 x 8", "2 x 9", "3  9", "4  9"}));

    for (bool duringAPass : {false, true}) {
        SCOPED_TRACE(duringAPass ? "during a pass" : "between passes");
        LoaderFixture f(oldFrames, oldBlocks);
        ASSERT_EQ(pass(f), (std::vector<std::string>{"1 a 1", "2 a 2", "3 a 2"}));
        f.startPass("1c");
        if (duringAPass) {
            EXPECT_EQ(f.next(), 1);
        }
        test::writeLoaderDataFile(f.path(), newFrames, newBlocks);
        if (duringAPass) f.next();  // reads on in the new file, wherever it stood
        EXPECT_EQ(pass(f), expected);
    }
}

}  // namespace
}  // namespace dovudir
