// The real program in a terminal: the screen a user without a data file sees.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "support/data_fixture.h"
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
// left on standard error names it as an absolute path, with nothing in its
// name that could drive the terminal.
TEST(ShellInTerminal, ErrorOneNamesTheFolderOfMinusC) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    struct Case {
        const char* folder;
        const char* shown;
    } cases[] = {
        {"stamps", "stamps"},
        {"x\x1b]0;PWNED\a\x1b[31mRED\xc2\x9b" "2J", "x\\e]0;PWNED\\a\\e[31mRED\\x9b2J"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        test::TempDir dir;
        std::filesystem::create_directory(dir / c.folder);
        test::TmuxSession tmux({"sh", "-c", "\"$0\" -C \"$1\" 2>err.txt", DOVUDIR_BUILD_DIR "/dovudir", c.folder},
                               dir.path());
        ASSERT_TRUE(tmux.waitForText("Error 1")) << tmux.capture();
        tmux.sendKeys({"x"});
        EXPECT_EQ(tmux.waitForExit(), 1);
        EXPECT_EQ(dir.read("err.txt"),
                  "dovudir: Error 1: Data-file RMO-304.DAT not found in " + dir.path().string() + "/" + c.shown + "\n");
        EXPECT_FALSE(std::filesystem::exists(dir / c.folder / "RMO-304.DAT"));
    }
}

// A data file the user may read but not write: the screen stays as it is,
// the line after it says what is wrong and how to go on. Root may write any
// file, so as root the program runs as nobody.
TEST(ShellInTerminal, ADataFileThatCannotBeWrittenIsSaidSoAfterErrorTwo) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    dir.write("RMO-304.DAT", "");
    ASSERT_EQ(::chmod((dir / "RMO-304.DAT").c_str(), 0444), 0);
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    test::TmuxSession tmux({"sh", "-c", asUser + "\"$0\" 2>err.txt", DOVUDIR_BUILD_DIR "/dovudir"}, dir.path());
    ASSERT_TRUE(tmux.waitForText("Error 2")) << tmux.capture();
    EXPECT_EQ(tmux.line(2), "  Error 2: Data-file RMO-304.DAT not found");
    tmux.sendKeys({"x"});
    EXPECT_EQ(tmux.waitForExit(), 1);
    const std::string file = (dir / "RMO-304.DAT").string();
    EXPECT_EQ(dir.read("err.txt"),
              "dovudir: Error 2: " + file +
                  " is there but cannot be opened for writing; the program never writes it, but opens it so.\n"
                  "dovudir: Copy it to a folder of your own and start there: mkdir ~/dovudir-data && cp " + file +
                  " ~/dovudir-data/ && dovudir -C ~/dovudir-data\n");
    EXPECT_EQ(dir.read("RMO-304.DAT"), "");
}

// The line that says the form could not be saved names the folder with its
// control characters made visible.
TEST(ShellInTerminal, TheUnsavedFormsLineShowsNoControls) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    const std::filesystem::path demo = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
    ASSERT_TRUE(std::filesystem::exists(demo));
    test::TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = "x\x1b]0;PWNED\a\x1b[31m";
    std::filesystem::create_directory(dir / folder);
    std::filesystem::copy_file(demo, dir / folder / "RMO-304.DAT");
    ASSERT_EQ(::chmod((dir / folder / "RMO-304.DAT").c_str(), 0666), 0);
    dir.write(folder + "/RMO-304.CFG", "old");
    ASSERT_EQ(::chmod((dir / folder / "RMO-304.CFG").c_str(), 0444), 0);
    ASSERT_EQ(::chmod((dir / folder).c_str(), 0555), 0);
    const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    test::TmuxSession tmux({"sh", "-c", asUser + "\"$0\" -C \"$1\" 2>err.txt", DOVUDIR_BUILD_DIR "/dovudir", folder},
                           dir.path());
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0);
    ::chmod((dir / folder).c_str(), 0755);
    EXPECT_EQ(dir.read("err.txt"), "dovudir: the search form could not be saved to " + dir.path().string() +
                                       "/x\\e]0;PWNED\\a\\e[31m/RMO-304.CFG: Permission denied\n");
}

// A data file that is there but cannot be opened keeps the screen of one
// not found; the line left on standard error gives the system's reason.
TEST(ShellInTerminal, ErrorOneSaysWhyAFileThatIsThereCannotBeOpened) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    struct Case {
        const char* name;
        const char* before;  // shell words run before the program
        const char* reason;
    } cases[] = {
        // Root reads every file, so the run gives root up first.
        {"no permission", "chmod 000 RMO-304.DAT;", "Permission denied"},
        {"a FIFO", "rm RMO-304.DAT; mkfifo RMO-304.DAT;", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        test::writeDataFile(dir, "E1\n^F\n");
        const std::string asUser = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
        ::chmod(dir.path().c_str(), 0755);
        test::TmuxSession tmux({"sh", "-c", std::string(c.before) + " " + asUser + "\"$0\" 2>err.txt",
                                DOVUDIR_BUILD_DIR "/dovudir"},
                               dir.path());
        ASSERT_TRUE(tmux.waitForText("Error 1")) << tmux.capture();
        EXPECT_EQ(tmux.line(2), "  Error 1: Data-file RMO-304.DAT not found");
        tmux.sendKeys({"x"});
        EXPECT_EQ(tmux.waitForExit(), 1);
        EXPECT_EQ(dir.read("err.txt"), "dovudir: Error 1: " + (dir / "RMO-304.DAT").string() +
                                           " is there but cannot be opened: " + c.reason + "\n");
    }
}

// As an unpacked archive can leave it: the settings file a link to the
// user's shell start-up file. Quitting saves nothing through it.
TEST(ShellInTerminal, ASettingsFileThatIsALinkIsNeverWrittenThrough) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    test::TempDir dir;
    std::filesystem::create_directory(dir / "stamps");
    test::writeDataFile(dir, "E1\n^F\n", "stamps/RMO-304.DAT");
    dir.write(".bashrc", "alias ll='ls -l'\n");
    std::filesystem::create_symlink("../.bashrc", dir / "stamps" / "RMO-304.CFG");
    test::TmuxSession tmux({"sh", "-c", "\"$0\" -C stamps 2>err.txt", DOVUDIR_BUILD_DIR "/dovudir"}, dir.path());
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0);
    EXPECT_EQ(dir.read(".bashrc"), "alias ll='ls -l'\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "stamps" / "RMO-304.CFG"));
    EXPECT_EQ(dir.read("err.txt"), "dovudir: the search form could not be saved to " +
                                       (dir / "stamps" / "RMO-304.CFG").string() + ": it is a symbolic link\n");
}

}  // namespace
}  // namespace dovudir
