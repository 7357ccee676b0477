#include <gtest/gtest.h>

#include "console/keys.h"
#include "schema/viewer_fixture.h"
#include "text/text_helpers.h"

namespace dovudir::test {
namespace {

class ViewerRestart : public ::testing::Test {
protected:
    ViewerRestart() {
        test::writeLoaderDataFile(dir / "RMO-304.DAT", viewerFrameSection(), viewerBlocks());
        // The first start's info page, then the form of a user at work: the
        // range 12 to 12, unknown ovals excluded, a search run.
        console.addKeys({" ", keys::down, "1", "2", "\x15", keys::enter});
    }

    Text row(int r) const { return trimRight(console.lastFrame().rowText(r)); }

    test::TempDir dir;
    ScriptedConsole console;
};

TEST_F(ViewerRestart, EscReturnsToTheFormAsItWasAtAltS) {
    console.addKeys({keys::altS, "r", "b", "t", "9", keys::enter, "o", "a", "T", "5", keys::enter, keys::esc});
    EXPECT_FALSE(runWholeProgram(console, dir));
    EXPECT_EQ(console.keysLeft(), 0u);
    EXPECT_EQ(row(2), " │█│ Værdi  ►4ø         █                                                      █"_cp);
    EXPECT_EQ(row(3), " └─┘ Tryk    12 - 12    █                                                      █"_cp);
    EXPECT_EQ(row(15), "  § Incl.\"ukendte OM\"   █                                                      █"_cp);
    for (int r = 2; r <= 24; ++r) EXPECT_EQ(trimRight(console.lastFrame().textAt(r, 26, 54)), "") << r;
}

TEST_F(ViewerRestart, TheProgramRunsOnAfterSeveralRestarts) {
    console.addKeys({keys::altS, keys::esc, keys::altS, "t", "3", keys::enter, keys::esc, keys::altS, "R",
                     keys::esc, keys::down, "3", keys::esc});
    EXPECT_TRUE(runWholeProgram(console, dir));  // Esc on the form ends it
    EXPECT_EQ(console.keysLeft(), 0u);
    // Down from the value field, where every restart puts the cursor, to
    // the range, which "3" sets at both ends.
    const std::string_view expected = "\"4ø\",\"3\",\"3\","_cp;
    EXPECT_EQ(dir.read("RMO-304.CFG").substr(0, expected.size()), expected);
}

// A settings file the viewer cannot write (read-only, which holds for root
// too) must not lose the form at the restart: the form comes back as it was
// at Alt-S, and the file stays as it was.
TEST_F(ViewerRestart, AFormTheViewerCouldNotSaveComesBackAfterEsc) {
    const std::string old =
        "\"4\x9B\",\"1\",\"1\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\","
        "\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",2\r\n";
    dir.write("RMO-304.CFG", old);
    std::filesystem::permissions(dir / "RMO-304.CFG", std::filesystem::perms::owner_read);
    console.addKeys({keys::f3, keys::altS, keys::esc});
    EXPECT_FALSE(runWholeProgram(console, dir));
    EXPECT_EQ(row(3), " └─┘ Tryk    12 - 12    █                                                      █"_cp);
    EXPECT_EQ(row(11), "  F1 ■  F2 ■■  F3 ■■■   █                                                      █"_cp);
    EXPECT_EQ(console.lastFrame().at(11, 19).fg, 5);  // F3's squares stand out: three stamps
    EXPECT_EQ(dir.read("RMO-304.CFG"), old);
}

// The viewer lets a damaged record end the program as every reader does.
TEST(ViewerDamage, ADamagedRecordMetWhileLoadingShowsErrorThree) {
    test::TempDir dir;
    const auto frames = viewerFrameSection();
    test::writeLoaderDataFile(dir / "RMO-304.DAT", frames, viewerBlocks());
    Text bytes = dir.read("RMO-304.DAT");
    const std::size_t printingTwo = (frames.size() + 1 + 13) * 20;  // the header "T2" of "4ø"
    ASSERT_GT(bytes.size(), printingTwo);
    bytes[printingTwo + 19] ^= 1;
    dir.write("RMO-304.DAT", bytes);

    ScriptedConsole console({" ", keys::altS, "x"});
    EXPECT_EQ(runDovudir(console, dir.path()).status, 1);
    EXPECT_EQ(console.lastFrame().textAt(2, 1, 46), "  Error 3: Data-file RMO-304.DAT is corrupt   ");
    EXPECT_EQ(console.keysLeft(), 0u);
}

}  // namespace
}  // namespace dovudir::test
