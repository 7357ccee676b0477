// The installed program as a new user meets it: the demonstration data
// under share/dovudir, copied into a folder and started there with -C.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

namespace fs = std::filesystem;

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(InstalledCopy, StartsOnItsDemonstrationDataWithMinusC) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    const fs::path demo = fs::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
    ASSERT_TRUE(fs::exists(demo));
    test::TempDir prefix;
    // As `make install` runs it.
    const test::ChildResult install =
        test::runChild({DOVUDIR_CMAKE_COMMAND, "--install", DOVUDIR_BUILD_DIR, "--prefix", prefix.path(), "--strip"});
    ASSERT_EQ(install.status, 0) << install.out << install.err;

    for (const char* installed : {"bin/dovudir", "bin/dovudir-data", "share/man/man1/dovudir.1",
                                  "share/man/man1/dovudir-data.1", "share/doc/dovudir/README.md",
                                  "share/doc/dovudir/README.demo-data", "share/doc/dovudir/LICENSE",
                                  "share/dovudir/RMO-304.DAT"}) {
        EXPECT_TRUE(fs::is_regular_file(prefix / installed)) << installed;
    }
    EXPECT_NE(prefix.read("share/doc/dovudir/README.demo-data").find("made up"), std::string::npos);
    EXPECT_LT(fs::file_size(prefix / "bin/dovudir"), fs::file_size(fs::path(DOVUDIR_BUILD_DIR) / "dovudir"))
        << "the installed program is stripped";

    test::TempDir home;
    fs::create_directory(home / "demo");
    fs::copy_file(prefix / "share/dovudir/RMO-304.DAT", home / "demo" / "RMO-304.DAT");
    ASSERT_EQ(home.read("demo/RMO-304.DAT"), fileBytes(demo)) << "the build's own demonstration data";

    test::TmuxSession tmux({(prefix / "bin/dovudir").string(), "-C", "demo"}, home.path());
    ASSERT_TRUE(tmux.waitForText("Press any key to continue")) << tmux.capture();
    tmux.sendKeys({"Space"});
    ASSERT_TRUE(tmux.waitForText("Værdi  ►4ø")) << tmux.capture();
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0);
    EXPECT_TRUE(fs::exists(home / "demo" / "RMO-304.CFG")) << "the form is kept beside the data";
    EXPECT_FALSE(fs::exists(home / "RMO-304.CFG"));

    // From a folder without a data file, the line after error 1 says where
    // the demonstration data is.
    fs::create_directory(home / "empty");
    test::TmuxSession lost({"sh", "-c", "\"$0\" 2>../err.txt", (prefix / "bin/dovudir").string()}, home / "empty");
    ASSERT_TRUE(lost.waitForText("Error 1")) << lost.capture();
    lost.sendKeys({"x"});
    EXPECT_EQ(lost.waitForExit(), 1);
    const std::string installedDemo = (prefix / "share/dovudir/RMO-304.DAT").string();
    EXPECT_EQ(home.read("err.txt"), "dovudir: Error 1: Data-file RMO-304.DAT not found in " + (home / "empty").string() +
                                        "\ndovudir: The demonstration data is installed as " + installedDemo +
                                        "; to try it: mkdir ~/dovudir-demo && cp " + installedDemo +
                                        " ~/dovudir-demo/ && dovudir -C ~/dovudir-demo\n");
}

}  // namespace
}  // namespace dovudir
