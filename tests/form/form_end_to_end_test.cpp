/*
 * Drives the built program in a tmux terminal inside a temporary directory and plays one user's
 * session against it. Keys go in through the session object; the drawn lines, exit status,
 * terminal modes and settings file are read back and compared. The two starts depend on each
 * other: the first has to quit with Esc and leave RMO-304.CFG behind, because the second runs in
 * the same directory and is expected to carry on from there.
 */
#include <gtest/gtest.h>

#include "support/form_harness.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

using test::TmuxSession;

// The demonstration data when the build has made it, else the tiny file.
void provideDataFile(const test::TempDir& dir) {
    const std::filesystem::path demo = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
    if (std::filesystem::exists(demo))
        std::filesystem::copy_file(demo, dir / "RMO-304.DAT");
    else
        test::writeTinyDataFile(dir);
}

bool holds(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }
std::string blanks(std::size_t n) { return std::string(n, ' '); }

TEST(FormEndToEnd, FirstStartTypingQuitAndTheNextStart) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    test::TempDir dir;
    provideDataFile(dir);
    const std::string program = std::string(DOVUDIR_BUILD_DIR) + "/dovudir";
    {
        TmuxSession tmux({program}, dir.path());
        ASSERT_TRUE(tmux.waitForText("Press any key to continue")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(1), "Program til positionsbestemmelse af mærker")) << tmux.capture();
        tmux.sendKeys({"Space"});
        ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(2), "Værdi  ►4ø")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(3), "Tryk    65 - 70")) << tmux.capture();

        // "8o" becomes 8ø, "12" both ends of the range, "5" at stamp 2 the
        // columns 4, 5, 6, then a thick frame, "5d1", "2a" and a long OF.
        tmux.sendText("8o");
        tmux.sendKeys({"Down"});
        tmux.sendText("12");
        tmux.sendKeys({"Down"});
        tmux.sendText("5");
        tmux.sendKeys({"Down"});
        tmux.sendText("t");
        tmux.sendKeys({"Down"});
        tmux.sendText("5d1");
        tmux.sendKeys({"Down"});
        tmux.sendText("2a");
        tmux.sendKeys({"Down"});
        tmux.sendText("12.345");
        // The program handles the keys in its own time, so the last text typed is awaited before
        // any line is compared. Without this the checks below would race the drawing.
        ASSERT_TRUE(tmux.waitForText(".345")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(2), "Værdi   8ø")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(3), "Tryk    12 - 12")) << tmux.capture();
        // Stamp 3 is hidden (two stamps): its column reaches the terminal as
        // blanks; the settings file below shows it kept its contents.
        EXPECT_TRUE(holds(tmux.line(5), "Pos   .4   .5" + blanks(9) + "█")) << tmux.capture();
        // Text and blanks add up to 11 cells in each of these rows (.5 and 9, T and 10, .345 and
        // 7), so the bar stays in one column.
        EXPECT_TRUE(holds(tmux.line(6), "↕    ·    T" + blanks(10) + "█")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(7), "RM.   D    5D" + blanks(9) + "█")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(8), "OM.   ·    2" + blanks(10) + "█")) << tmux.capture();
        EXPECT_TRUE(holds(tmux.line(9), "OF.   ·   ►.345" + blanks(7) + "█")) << tmux.capture();

        tmux.sendKeys({"Escape"});
        EXPECT_EQ(tmux.waitForExit(), 0) << tmux.capture();
        EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
        EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "0");
    }
    // After the value and its range come three stamps for each row, in the order Pos, OM, OF, RM
    // and frame direction, then the unquoted stamp count.
    EXPECT_EQ(dir.read("RMO-304.CFG"),
              "\"8ø\",\"12\",\"12\",\"4\",\"5\",\"6\",\"·\",\"2\",\"·\",\"·\",\"12.345\",\"·\",\"D\",\"5D\",\"·\",\"·\",\"T\","
              "\"·\",2\r\n"_cp);

    TmuxSession again({program}, dir.path());
    ASSERT_TRUE(again.waitForText("Værdi")) << again.capture();
    EXPECT_FALSE(holds(again.capture(), "Press any key")) << again.capture();
    EXPECT_TRUE(holds(again.line(2), "Værdi  ►8ø")) << again.capture();
    EXPECT_TRUE(holds(again.line(3), "Tryk    12 - 12")) << again.capture();
    // The cursor is back on the value field, so the marker has left this row, while the saved
    // 12.345 still shows from its dot.
    EXPECT_TRUE(holds(again.line(9), "OF.   ·    .345" + blanks(7) + "█")) << again.capture();
    again.sendKeys({"Escape"});
    EXPECT_EQ(again.waitForExit(), 0) << again.capture();
}

}  // namespace
}  // namespace dovudir
