// The program's command line, outside a terminal.

#include <gtest/gtest.h>

#include <string_view>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace {

// Runs the program in a fresh directory with the words of args as its
// arguments, its input from /dev/null and its output in pipes, so neither
// is a terminal.
dovudir::test::ChildResult runProgram(std::string_view args) {
    dovudir::test::TempDir dir;
    dir.write("RMO-304.CFG", "");  // a file, not a folder, for -C
    return dovudir::test::runChild(dovudir::test::commandLine(DOVUDIR_BUILD_DIR "/dovudir", args), dir.path());
}

TEST(CommandLine, OptionsAndRefusals) {
    struct Case {
        const char* args;
        int status;
        const char* out;  // expected in standard output ("" for nothing there)
        const char* err;  // expected in standard error ("" for nothing there)
    };
    const Case cases[] = {
        {"--version", 0, "dovudir 3.04\nCopyright", ""},
        {"--help", 0, "RMO-304.DAT", ""},
        {"-h", 0, "RMO-304.DAT", ""},
        {"--bogus", 2, "", "Usage: dovudir"},
        {"--help extra", 2, "", "Usage: dovudir"},
        {"", 2, "", "needs a terminal"},  // no terminal: nothing is drawn
        {"-C . --version", 0, "dovudir 3.04\n", ""},
        {"-C", 2, "", "-C needs a folder"},
        {"-C missing", 2, "", "dovudir: cannot work in missing: No such file or directory"},
        {"-C RMO-304.CFG", 2, "", "cannot work in RMO-304.CFG: Not a directory"},
        // A folder's name never reaches the terminal as a title, a colour or a C1 CSI.
        {"-C x\x1b]0;PWNED\a\x1b[31mRED\xc2\x9b" "2J", 2, "",
         "cannot work in x\\e]0;PWNED\\a\\e[31mRED\\x9b2J: No such file or directory\n"},
        {"bogus\x1b[2J", 2, "", "unexpected argument: bogus\\e[2J\n"},
        {"-C . -C .", 2, "", "unexpected argument: -C"},
        {"--version -C .", 2, "", "unexpected argument: -C"},
        {"-C . bogus", 2, "", "unexpected argument: bogus"},
        {"-C .", 2, "", "needs a terminal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const dovudir::test::ChildResult o = runProgram(c.args);
        EXPECT_EQ(o.status, c.status);
        if (*c.out) EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
        else EXPECT_EQ(o.out, "");
        if (*c.err) EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        else EXPECT_EQ(o.err, "");
    }
    EXPECT_NE(runProgram("--version").out.find("\nLicense: Expat (MIT)"), std::string::npos);
    const std::string help = runProgram("--help").out;
    EXPECT_NE(help.find("RMO-304.CFG"), std::string::npos);
    EXPECT_NE(help.find("dovudir(1)"), std::string::npos);
}

// What --help and --version could not write is a failure, said on standard
// error.
TEST(CommandLine, AFailedWriteIsNoSuccess) {
    struct Case {
        const char* shell;  // after the program's quoted path
        const char* err;
    } cases[] = {
        {"--help >/dev/full", "dovudir: cannot write the standard output: No space left on device\n"},
        {"--version >&-", "dovudir: cannot write the standard output: Bad file descriptor\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shell);
        dovudir::test::TempDir dir;
        const dovudir::test::ChildResult o =
            dovudir::test::runChild({"/bin/sh", "-c", "\"" DOVUDIR_BUILD_DIR "/dovudir\" " + std::string(c.shell)}, dir.path());
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, c.err);
    }
}

// The terminal console's frame is far larger than a small stack: it lives
// on the heap, so even a 64 KiB stack runs the program.
TEST(CommandLine, ASmallStackIsEnough) {
    // The sanitizers' run-time needs more stack than that for itself.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs a larger stack";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer needs a larger stack";
#endif
#endif
    dovudir::test::TempDir dir;
    const dovudir::test::ChildResult o = dovudir::test::runChild(
        {"/bin/sh", "-c", "ulimit -s 64 && exec \"" DOVUDIR_BUILD_DIR "/dovudir\" --version"}, dir.path());
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_TRUE(o.out.starts_with("dovudir 3.04\n")) << o.out;
}

}  // namespace
