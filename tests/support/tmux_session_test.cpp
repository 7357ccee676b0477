#include "support/tmux_session.h"

#include <gtest/gtest.h>

namespace dovudir::test {
namespace {

TEST(TmuxSession, RunsACommandAndReportsItsScreenAndExitStatus) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    const auto dir = std::filesystem::temp_directory_path();
    TmuxSession tmux({"sh", "-c", "stty size; printf 'name? '; read answer; echo \"got $answer\"; exit 3"}, dir);
    ASSERT_TRUE(tmux.waitForText("name?")) << tmux.capture();
    EXPECT_EQ(tmux.line(1), "25 80");
    EXPECT_FALSE(tmux.exited());
    ASSERT_TRUE(tmux.commandPid().has_value());
    tmux.sendText("ø 'x'");
    tmux.sendKeys({"Enter"});
    EXPECT_EQ(tmux.waitForExit(), 3);
    EXPECT_NE(tmux.capture().find("got ø 'x'"), std::string::npos) << tmux.capture();
    EXPECT_FALSE(tmux.sttyBefore().empty());
    EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
    EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "0");
}

}  // namespace
}  // namespace dovudir::test
