#include <gtest/gtest.h>

#include <filesystem>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

using test::TmuxSession;

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the data tool prints for a schema of the demonstration data.
std::string toolSchema(const test::TempDir& dir, const std::string& args) {
    const test::ChildResult run =
        test::runChild(test::commandLine(DOVUDIR_BUILD_DIR "/dovudir-data", "schema RMO-304.DAT " + args), dir.path());
    EXPECT_EQ(run.status, 0) << args;
    return run.out;
}

TEST(SchemaEndToEnd, AltSShowsTheSchemasAndEscReturnsToTheForm) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    const std::filesystem::path demo = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
    if (!std::filesystem::exists(demo)) GTEST_SKIP() << "the demonstration data is not built";
    test::TempDir dir;
    std::filesystem::copy_file(demo, dir / "RMO-304.DAT");
    const std::string expectedFrames = toolSchema(dir, "--value 4ø --printing 1 --frames");

    TmuxSession tmux({std::string(DOVUDIR_BUILD_DIR) + "/dovudir"}, dir.path());
    ASSERT_TRUE(tmux.waitForText("Press any key to continue")) << tmux.capture();
    tmux.sendKeys({"Space"});
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();

    tmux.sendKeys({"M-s"});
    ASSERT_TRUE(tmux.waitForText("4 øre tryk 65 A-ark  Ovalskema OM/OF")) << tmux.capture();
    EXPECT_TRUE(holds(tmux.line(25), "T: Tryk  A: A-ark  B: B-ark  O: Ovaler  R: Rammer  Esc: Exit")) << tmux.capture();

    tmux.sendText("r");
    ASSERT_TRUE(tmux.waitForText("Rammeskema RM/RF  Setting")) << tmux.capture();
    tmux.sendText("b");
    ASSERT_TRUE(tmux.waitForText("4 øre tryk 65 B-ark  Rammeskema RM/RF")) << tmux.capture();
    tmux.sendText("t");
    ASSERT_TRUE(tmux.waitForText("Tryk:")) << tmux.capture();
    tmux.sendText("1");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("4 øre tryk 1 A-ark  Rammeskema RM/RF")) << tmux.capture();
    EXPECT_EQ(tmux.capture(), expectedFrames);

    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    EXPECT_TRUE(holds(tmux.line(2), "Værdi  ►4ø")) << tmux.capture();
    EXPECT_TRUE(holds(tmux.line(3), "Tryk    65 - 70")) << tmux.capture();
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0) << tmux.capture();
    EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
}

}  // namespace
}  // namespace dovudir
