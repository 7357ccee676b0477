// The real program in a tmux pane, under what a terminal can do to it: a
// window too small to see, signals while each screen is shown, Ctrl-Z. The
// terminal must come back as it was and the settings file stay whole.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

using testing::TempDir;
using testing::TmuxSession;

const std::filesystem::path kDemoData = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
const std::string kProgram = std::string(DOVUDIR_BUILD_DIR) + "/dovudir";

// 4ø over 65-70, a pair with RM D and A: the first-run form.
const std::string kSettings =
    "\"4\x9B\",\"65\",\"70\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\","
    "\"D\",\"A\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",2\r\n";

void prepare(const TempDir& dir, bool withSettings) {
    std::filesystem::copy_file(kDemoData, dir / "RMO-304.DAT");
    if (withSettings) dir.write("RMO-304.CFG", kSettings);
}

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Shrinks the window, presses keys the user cannot see the effect of, and
// lets it grow again: the screen must be as it was.
void pressKeysBlind(TmuxSession& tmux, const std::vector<std::string>& keys) {
    const std::string before = tmux.capture();
    tmux.resize(70, 20);
    ASSERT_TRUE(tmux.waitForText("Vinduet er for lille: mindst 80 x 25, nu 70 x 20")) << tmux.capture();
    for (const std::string& key : keys) {
        tmux.sendKeys({key});
        pause(120);  // past the wait for the rest of a sequence
    }
    pause(200);
    tmux.resize(80, 25);
    ASSERT_TRUE(tmux.waitForText(before.substr(0, before.find('\n')))) << tmux.capture();
    pause(200);
    EXPECT_EQ(tmux.capture(), before);
}

TEST(TerminalFaults, KeysPressedWhileTheWindowIsTooSmallDoNothing) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    {
        SCOPED_TRACE("the form");
        TempDir dir;
        prepare(dir, true);
        TmuxSession tmux({kProgram}, dir.path());
        ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
        pressKeysBlind(tmux, {"Tab", "Down", "x", "Escape"});
        EXPECT_FALSE(tmux.exited());
        tmux.sendKeys({"Escape"});
        EXPECT_EQ(tmux.waitForExit(), 0);
        EXPECT_EQ(dir.read("RMO-304.CFG"), kSettings);
    }
    {
        SCOPED_TRACE("the info page of a first start");
        TempDir dir;
        prepare(dir, false);
        TmuxSession tmux({kProgram}, dir.path());
        ASSERT_TRUE(tmux.waitForText("Press any key to continue")) << tmux.capture();
        pressKeysBlind(tmux, {"Space"});
        tmux.sendKeys({"Space"});
        EXPECT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
        tmux.sendKeys({"Escape"});
        EXPECT_EQ(tmux.waitForExit(), 0);
    }
}

}  // namespace
}  // namespace dovudir
