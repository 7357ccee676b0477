#include <gtest/gtest.h>

#include "console/keys.h"
#include "schema/viewer_fixture.h"
#include "text/text_helpers.h"

namespace dovudir::test {
namespace {

std::vector<Key> typing(std::string_view text) {
    std::vector<Key> keys = {keys::character('t')};
    for (char c : text) keys.push_back(keys::character(c));
    keys.push_back(keys::enter);
    return keys;
}

TEST(PrintingEntry, ATypedPrintingIsShownOrRefused) {
    struct Case {
        std::string_view value;
        const char* printing;
        KeyScript keys;
        std::string_view title;  // row 1 without its trailing blanks
        std::string_view printingFrom;
        int beeps;
    };
    const Case cases[] = {
        {"4ø"_cp, "1", typing(""), "          4 øre tryk 1 A-ark  Ovalskema OM/OF"_cp, "1", 1},
        {"4ø"_cp, "1", typing("0"), "          4 øre tryk 1 A-ark  Ovalskema OM/OF"_cp, "1", 1},
        {"4ø"_cp, "1", typing("x"), "          4 øre tryk 1 A-ark  Ovalskema OM/OF"_cp, "1", 1},
        {"4ø"_cp, "1", typing("131"), "          4 øre tryk 1 A-ark  Ovalskema OM/OF"_cp, "1", 1},
        // The number of the printing text must be in range too: without its
        // spaces the text is a larger number.
        {"4ø"_cp, "1", typing("1 0000"), "          4 øre tryk 1 A-ark  Ovalskema OM/OF"_cp, "1", 1},
        {"4ø"_cp, "1", typing("1 e4"), "          4 øre tryk 1 A-ark  Ovalskema OM/OF"_cp, "1", 1},
        {"4ø"_cp, "1", typing("13 1"), "          4 øre tryk 1 A-ark  Ovalskema OM/OF"_cp, "1", 1},
        {"4ø"_cp, "1", typing("130"), "          4 øre tryk 130 A-ark  Ovalskema OM/OF"_cp, "130", 0},
        {"2s", "1", typing("3"), "          2 skilling tryk 3a  Ovalskema OM/OF", "3a", 0},
        {"8ø"_cp, "1", typing("10"), "          8 øre tryk 9b-10 A-ark  Ovalskema OM/OF"_cp, "9b-10", 0},
        // The form's printing 10 of "8ø" is shown under its joint label too.
        {"8ø"_cp, "10", {}, "          8 øre tryk 9b-10 A-ark  Ovalskema OM/OF"_cp, "9b-10", 0},
        {"16ø"_cp, "1", typing("33a"), "          16 øre tryk 33A  Ovalskema OM/OF"_cp, "33A", 0},
        // The second of a joint printing is shown as the first.
        {"4ø"_cp, "1", typing(" 97"), "          4 øre tryk 96-97 A-ark  Ovalskema OM/OF"_cp, "96", 0},
        // Another printing starts again on sheet A, in the schema shown.
        {"4ø"_cp, "1", {"r", "b", "t", "2", keys::enter},
         "          4 øre tryk 2 A-ark  Rammeskema RM/RF  Setting 5A"_cp, "2", 0},
        // Backspace and Esc edit the line before it is taken.
        {"4ø"_cp, "1", {"t", "9", keys::backspace, "x", keys::esc, "8", keys::enter},
         "          4 øre tryk 8 A-ark  Ovalskema OM/OF"_cp, "8", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(c.title));
        ViewerFixture viewer;
        viewer.open(c.value, c.printing, c.keys);
        EXPECT_EQ(trimRight(viewer.screen().rowText(1)), Text(c.title));
        EXPECT_EQ(viewer.state.form.printingFrom, c.printingFrom);
        EXPECT_EQ(viewer.console.beeps(), c.beeps);
        EXPECT_FALSE(viewer.screen().cursorVisible());
    }
}

// A refusal erases the prompt and leaves the title as it is: cut where the
// prompt stood, until the next redraw.
TEST(PrintingEntry, ARefusalErasesThePromptAndLeavesTheTitleCut) {
    ViewerFixture viewer;
    viewer.console.keepAllFrames();
    viewer.open("4ø"_cp, "101", {"r", "t", "0", keys::enter});
    const std::string_view before = "          4 øre tryk 101-102 A-ark  Rammeskema RM/RF  Setting 1A"_cp;
    const auto& frames = viewer.console.frames();
    ASSERT_GE(frames.size(), 3u);
    const Screen& prompt = frames[frames.size() - 2];  // waiting for Return
    EXPECT_EQ(prompt.rowText(1), padRight(Text(before.substr(0, 59)) + " Tryk: 0", 80));
    EXPECT_TRUE(prompt.cursorVisible());
    EXPECT_EQ(prompt.cursorCol(), 68);
    EXPECT_EQ(prompt.at(1, 67).fg, 0);

    const Screen& after = viewer.screen();
    EXPECT_EQ(after.rowText(1), padRight(before.substr(0, 59), 80));
    for (int col = 60; col <= 75; ++col) EXPECT_EQ(after.at(1, col).bg, 7) << col;
    EXPECT_EQ(viewer.console.beeps(), 1);
    EXPECT_EQ(viewer.state.form.printingFrom, "101");
}

}  // namespace
}  // namespace dovudir::test
