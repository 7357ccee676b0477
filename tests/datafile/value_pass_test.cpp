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

}  // namespace
}  // namespace dovudir
