#include "search/result_line.h"

#include <gtest/gtest.h>

#include "text/text_helpers.h"

namespace dovudir {
namespace {

TEST(ResultLine, PrintingNameSheetMarkAndPositionNumbers) {
    struct Case {
        const char* rule;
        HitPlace place;
        int p;
        const char* label;  // characters 1 to 15, trailing blanks removed
    } cases[] = {
        {"the joint printing \"50ø12-13\" is written short", {"50ø", "12-13", 1, 1, false}, 5, "50ø1213 5"},
        {"a 7-character name loses the second-state mark", {"8ø", "9b-10", 2, 1, true}, 5, "8ø9b-10A5"},
        {"a shorter one keeps it", {"4ø", "1", 2, 1, true}, 105, "4ø1→   B5"},
        {"no sheet mark before the data names the sheet count", {"4ø", "1", 0, 1, false}, 105, "4ø1    5"},
        {"a special position of a one-sheet printing", {"4ø", "1", 1, 1, false}, 201, "4ø1     +"},
        {"a strip on sheet B", {"4ø", "1", 2, 3, false}, 108, "4ø1    B8-10"},
        {"a pair across the sheets' end", {"4ø", "1", 2, 2, false}, 199, "4ø1    B99-100"},
    };
    const OvalTable ovals{};
    const FrameTable frames{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        HitPlace place = c.place;
        place.value = utf8ToCp865(place.value);
        const Text line = buildResultLine(place, ovals, frames, c.p);
        EXPECT_EQ(line.size(), 55u);
        EXPECT_EQ(cp865ToUtf8(trimRight(line.substr(0, 15))), c.label);
    }
}

TEST(ResultLine, LongOfCodesKeepTheirLastDigits) {
    struct Case {
        const char* of;
        const char* shown;
    } cases[] = {
        {"99.7", "99.7"}, {"1.871", ".871"}, {"12345", "345"}, {"12.345", ".345"}, {"106/87", "/87"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.of);
        EXPECT_EQ(shortenedOf(c.of), c.shown);
    }
}

}  // namespace
}  // namespace dovudir
