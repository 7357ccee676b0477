// The dovudir-data program as a maintainer runs it.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>

#include "support/child_process.h"
#include "support/data_fixture.h"

namespace dovudir {
namespace {

using test::ChildResult;
using test::TempDir;

// The tool run in dir with the words of args as its arguments.
ChildResult runTool(const TempDir& dir, std::string_view args) {
    return test::runChild(test::commandLine(DOVUDIR_BUILD_DIR "/dovudir-data", args), dir.path());
}

TEST(DataTool, BuildsDumpsAndChecksASource) {
    TempDir dir;
    const std::string lines =
        "^ frames\nE1\n  1  <    3`1     RF1234\n^F\n"
        "[value 4ø]\nT1\nX0\nA  1  ↓ø  12      ab\n\\#hash\n\n^F\n";
    dir.write("source.txt", "# every kind of line\n" + lines);
    ChildResult build = runTool(dir, "build source.txt");
    ASSERT_EQ(build.status, 0) << build.err;
    ASSERT_TRUE(std::filesystem::exists(dir / "RMO-304.DAT"));

    ChildResult dump = runTool(dir, "dump RMO-304.DAT");
    EXPECT_EQ(dump.status, 0) << dump.err;
    EXPECT_EQ(dump.out, lines);

    ChildResult check = runTool(dir, "check RMO-304.DAT");
    EXPECT_EQ(check.status, 0);
    EXPECT_EQ(check.out,
              "frame section: 4 records, 1 frame setting\n"
              "block 4ø at offset 80: 6 records, 1 printing header\n"
              "warning: offset 20: frame setting 1 does not begin with X0; it builds on the table of the setting "
              "read before it\n"
              "warning: offset 0: 24 values of the catalogue without a block, for which a search finds nothing: "
              "2s, 3s, 4s, 8s, 16s, 48s, 3ø, 5ø, 8ø, 12ø, 16ø, 20ø, 25ø, 50ø, 100ø, 1c, 3c, 4c, 5c, 7c, 10c, 12c, 14c, 50c\n"
              "11 records, 1 block: no damage found\n");
}

TEST(DataTool, FailsClearly) {
    TempDir dir;
    dir.write("bad.txt", "E1\n12345678x\n");
    dir.write("ctl.txt", "E1\n1234567\x1b[31mx\n");
    dir.write("c1.txt", "E1\n1234567\xc2\x9b" "2J\n");
    test::writeDataFile(dir, "E1\n^F\n", "damaged.dat");
    std::string damaged = dir.read("damaged.dat");
    damaged[19] ^= 1;
    dir.write("damaged.dat", damaged);
    dir.write("good.txt", "E1\n^F\n");
    dir.write("kept.dat", "not to be replaced");
    ::chmod((dir / "kept.dat").c_str(), 0444);
    std::filesystem::create_symlink("good.txt", dir / "linked.txt");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // The demonstration file cut short inside the block of 50c, whose
    // printings up to there would give hits the whole file does not.
    std::filesystem::copy_file(DOVUDIR_BUILD_DIR "/demo/RMO-304.DAT", dir / "demo.dat");
    const std::string demo = dir.read("demo.dat");
    dir.write("cut.dat", demo.substr(0, demo.size() - 390));
    const std::string cutShort = "the file ends inside the block of 50c, at offset " + std::to_string(demo.size() - 390);
    dir.write("comments.txt", "# nothing but comments\n# and more\n");
    dir.write("huge.txt", "E1\n^F\n");
    // A hole, so it costs no disk: one byte more than build reads.
    std::filesystem::resize_file(dir / "huge.txt", (std::uintmax_t{1} << 30) + 1);

    struct Case { const char* args; int status; const char* out; const char* err; } cases[] = {
        {"--help", 0, "usage: dovudir-data COMMAND", ""},
        {"check --help", 0, "usage: dovudir-data check FILE", ""},
        {"--version", 0, "dovudir-data 3.04\nCopyright", ""},
        {"-h", 0, "usage: dovudir-data COMMAND", ""},
        {"dump --help", 0, "  -h, --help", ""},
        {"check -h", 0, "  -h, --help", ""},
        // Names from the command line never reach the terminal as controls.
        {"fr\x1b]0;T\aob", 2, "", "unknown command 'fr\\e]0;T\\aob'"},
        {"check --b\xc2\x9bogus x", 2, "", "unknown option --b\\x9bogus"},
        {"dump x\x1b[31m.dat", 1, "", "cannot open x\\e[31m.dat: No such file or directory"},
        {"build ctl.txt -o out.dat", 1, "", "ctl.txt:2: code 27 is a control character"},
        {"build c1.txt -o out.dat", 1, "", "c1.txt:2: \"\\x9b\" has no code page 865 code"},
        {"", 2, "", "no command"},
        {"frobnicate x", 2, "", "unknown command"},
        {"build", 2, "", "build needs SOURCE"},
        {"build bad.txt -o", 2, "", "-o needs a value FILE"},
        {"build bad.txt -o a.dat -o b.dat", 2, "", "-o given twice"},
        {"dump", 2, "", "dump needs FILE"},
        {"dump a.dat b.dat", 2, "", "dump takes 1 argument, not 'b.dat'"},
        {"check --bogus x", 2, "", "unknown option --bogus"},
        {"dump missing.dat", 1, "", "cannot open missing.dat: No such file or directory"},
        // The output is the input: writing it would lose the source.
        {"build good.txt -o good.txt", 2, "", "-o good.txt is the source itself"},
        {"build good.txt -o ./good.txt", 2, "", "is the source itself"},
        {"build linked.txt -o good.txt", 2, "", "is the source itself"},
        // Only a regular file is read, so a FIFO cannot block for ever.
        {"check fifo", 1, "", "cannot open fifo: not a regular file"},
        {"dump fifo", 1, "", "cannot open fifo: not a regular file"},
        {"build fifo -o out.dat", 1, "", "cannot open fifo: not a regular file"},
        {"build /dev/zero -o out.dat", 1, "", "cannot open /dev/zero: not a regular file"},
        {"build huge.txt -o out.dat", 1, "", "cannot read huge.txt: longer than 1073741824 bytes"},
        {"build comments.txt -o out.dat", 1, "", "comments.txt gives no record; nothing written"},
        {"build bad.txt -o out.dat", 1, "", "bad.txt:2: column 9"},
        // A rename would put the file in place of the folder or the device.
        {"build good.txt -o /dev/null", 1, "", "/dev/null: not a regular file"},
        {"build good.txt -o .", 1, "", "cannot write .: not a regular file"},
        {"check damaged.dat", 1, "damaged record at offset 0", ""},
        {"dump damaged.dat", 1, "", "offset 0: damaged record"},
        {"search cut.dat --value 50c --from 2 --om ÷", 1, "", cutShort.c_str()},
        {"schema cut.dat --value 50c --printing 2", 1, "", cutShort.c_str()},
        {"check cut.dat", 1, cutShort.c_str(), ""},
        {"build good.txt -o kept.dat", 1, "", "cannot write kept.dat"},  // a read-only file stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ChildResult run = runTool(dir, c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
    // Only the first line and the headings stand at the left margin.
    const std::string help = runTool(dir, "--help").out;
    for (std::size_t at = help.find('\n'); at != std::string::npos && at + 1 < help.size(); at = help.find('\n', at + 1)) {
        const std::string_view line = std::string_view(help).substr(at + 1, help.find('\n', at + 1) - at - 1);
        EXPECT_TRUE(line.empty() || line.starts_with("  ") || line == "commands:") << line;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "RMO-304.DAT"));
    EXPECT_EQ(dir.read("kept.dat"), "not to be replaced");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_EQ(dir.read("good.txt"), "E1\n^F\n");
}

// Output that cannot be written is a failure, said on the standard error.
TEST(DataTool, AFailedWriteIsNoSuccess) {
    TempDir dir;
    test::writeDataFile(dir, "E1\n^F\n", "data.dat");
    struct Case {
        const char* command;
        const char* redirect;
        const char* message;
    } cases[] = {
        {"check", ">&-", "cannot write the standard output: Bad file descriptor"},
        {"dump", ">&-", "cannot write the standard output: Bad file descriptor"},
        {"dump", ">/dev/full", "cannot write the standard output: No space left on device"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.redirect);
        const std::string shell = "\"" DOVUDIR_BUILD_DIR "/dovudir-data\" " + std::string(c.command) + " data.dat " +
                                  c.redirect;
        ChildResult run = test::runChild({"/bin/sh", "-c", shell}, dir.path());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

// A file larger than memory allows is read in windows, never whole.
TEST(DataTool, ALargeSparseFileIsCheckedInWindows) {
    // The address sanitizer reserves far more address space than the limit allows.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the memory limit leaves the address sanitizer no room";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the memory limit leaves the address sanitizer no room";
#endif
#endif
    TempDir dir;
    test::writeDataFile(dir, "E1\n^F\n", "data.dat");
    std::filesystem::resize_file(dir / "data.dat", std::uintmax_t{2} << 30);
    const std::string shell = "ulimit -v 1000000; \"" DOVUDIR_BUILD_DIR "/dovudir-data\" check data.dat";
    ChildResult run = test::runChild({"/bin/sh", "-c", shell}, dir.path());
    EXPECT_NE(run.status, 134) << run.err;
    EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// check holds the block it reads and its findings, never the file's records:
// two million records of one block take no more room than a few.
TEST(DataTool, CheckNeedsNoMoreMemoryForMoreRecords) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer's own memory hides the tool's";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's own memory hides the tool's";
#endif
#endif
    TempDir dir;
    test::writeDataFile(dir, "E1\nX0\n^F\n[value 4ø]\nT1\nX0\nA  1       12      a\n^F\n", "small.dat");
    const std::string small = dir.read("small.dat");
    const std::string line = small.substr(small.size() - 40, 20);
    {
        std::ofstream out(dir / "large.dat", std::ios::binary);
        out << small.substr(0, small.size() - 20);
        std::string lines;
        for (int i = 0; i < 10'000; ++i) lines += line;
        for (int i = 0; i < 200; ++i) out << lines;
        out << small.substr(small.size() - 20);
    }
    ChildResult run = runTool(dir, "check large.dat");
    EXPECT_NE(run.out.find("2000008 records, 1 block"), std::string::npos) << run.out;
    rusage children {};
    ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &children), 0);
    // In kilobytes; a record held would take 40 MB for each 20 bytes of it.
    EXPECT_LT(children.ru_maxrss, 40'000) << "the tool's peak, with what the test process had before it started";
}

}  // namespace
}  // namespace dovudir
