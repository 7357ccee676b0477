// The real program in a terminal: the screen a user without a data file sees.

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

TEST(ShellInTerminal, ErrorOneStandsAtItsRowsUntilAKeyIsPressed) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    test::TempDir dir;
    // The shell keeps the pane open a moment after the program, as a user's
    // would, so that what the program left on the screen can be read.
    test::TmuxSession tmux({"sh", "-c", "\"$0\"; status=$?; sleep 2; exit $status", DOVUDIR_BUILD_DIR "/dovudir"},
                              dir.path());
    ASSERT_TRUE(tmux.waitForText("Error 1")) << tmux.capture();
    // tmux trims the blanks at the end of a line.
    EXPECT_EQ(tmux.line(1), "");
    EXPECT_EQ(tmux.line(2), "  Error 1: Data-file RMO-304.DAT not found");
    EXPECT_EQ(tmux.line(3), "");
    EXPECT_EQ(tmux.line(4), "  Press any key");
    EXPECT_FALSE(tmux.waitForExit(std::chrono::milliseconds(300)).has_value()) << "it must wait for a key";

    tmux.sendKeys({"x"});
    // The screen goes with the alternate screen; the reason stays behind.
    EXPECT_TRUE(tmux.waitForText("dovudir: Error 1: Data-file RMO-304.DAT not found in /")) << tmux.capture();
    EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "0");
    EXPECT_EQ(tmux.waitForExit(), 1);
    EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
    EXPECT_FALSE(std::filesystem::exists(dir / "RMO-304.DAT"));
}

// -C takes a folder relative to where the program was started; the line
// left on standard error names it as an absolute path.
TEST(ShellInTerminal, ErrorOneNamesTheFolderOfMinusC) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    test::TempDir dir;
    std::filesystem::create_directory(dir / "stamps");
    test::TmuxSession tmux({"sh", "-c", "\"$0\" -C stamps 2>err.txt", DOVUDIR_BUILD_DIR "/dovudir"}, dir.path());
    ASSERT_TRUE(tmux.waitForText("Error 1")) << tmux.capture();
    tmux.sendKeys({"x"});
    EXPECT_EQ(tmux.waitForExit(), 1);
    EXPECT_EQ(dir.read("err.txt"),
              "dovudir: Error 1: Data-file RMO-304.DAT not found in " + (dir / "stamps").string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "stamps" / "RMO-304.DAT"));
}

}  // namespace
}  // namespace dovudir
