#include "shell/program.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/keys.h"
#include "support/scripted_console.h"
#include "shell/program_control.h"
#include "state/program_state.h"
#include "support/data_fixture.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

using test::TempDir;

constexpr std::string_view kSmallDataFile = "E1\n  1       3\n^F\n[value 4ø]\nT1\n^F\n";

std::vector<std::string> directoryListing(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// An error screen: light grey on black, the message at row 2, the prompt at
// row 4, nothing else.
void expectErrorScreen(const Screen& screen, std::string_view message) {
    for (int row = 1; row <= Screen::kRows; ++row) {
        SCOPED_TRACE(row);
        Text expected = row == 2 ? Text(message) : row == 4 ? Text("  Press any key ") : Text();
        EXPECT_EQ(screen.rowText(row), padRight(expected, 80));
        for (int col = 1; col <= Screen::kCols; ++col) {
            EXPECT_EQ(screen.at(row, col).fg, 7);
            EXPECT_EQ(screen.at(row, col).bg, 0);
        }
    }
}

TEST(StartUp, WithoutADataFileShowsErrorOneAndCreatesNothing) {
    TempDir dir;
    ScriptedConsole console({"x", "y"});
    const ProgramEnd end = runDovudir(console, dir.path());
    EXPECT_NE(end.status, 0);
    EXPECT_EQ(end.errorFolder, dir.path());
    expectErrorScreen(console.lastFrame(), "  Error 1: Data-file RMO-304.DAT not found  ");
    EXPECT_EQ(console.beeps(), 1);
    EXPECT_EQ(console.keysLeft(), 1u);  // one key ends it
    EXPECT_TRUE(directoryListing(dir).empty());

    ScriptedConsole noKeys;
    EXPECT_THROW(runDovudir(noKeys, dir.path()), ScriptEnded);  // it waits for that key
}

// The read-write open must fail while the read-only one succeeds. Root opens
// any file for writing, so the run happens in a child that has given up root.
TEST(StartUp, ADataFileThatCannotBeOpenedForWritingShowsErrorTwo) {
    TempDir dir;
    test::writeDataFile(dir, kSmallDataFile);
    const std::string before = dir.read("RMO-304.DAT");
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod((dir / "RMO-304.DAT").c_str(), 0444), 0);

    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        auto report = [&](const std::string& text) {
            (void)!::write(pipeFds[1], text.data(), text.size());
            ::_exit(0);
        };
        const uid_t nobody = 65534;
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 || ::setresuid(nobody, nobody, nobody) != 0))
            report("setup failed: cannot drop root privileges");
        if (::open((dir / "RMO-304.DAT").c_str(), O_RDONLY) < 0) report("setup failed: the data file cannot be read");
        if (::open((dir / "RMO-304.DAT").c_str(), O_RDWR) >= 0)
            report("setup failed: the data file can still be opened for writing");
        ScriptedConsole console({"x", "y"});
        int status = 0;
        try {
            status = runDovudir(console, dir.path()).status;
        } catch (...) {
            report("the program did not end by itself");  // never let the child run on into other tests
        }
        const Screen& screen = console.lastFrame();
        bool colours = true;
        for (const Cell& cell : screen.cells()) colours = colours && cell.fg == 7 && cell.bg == 0;
        report("status " + std::to_string(status) + "\nbeeps " + std::to_string(console.beeps()) + "\nkeys left " +
               std::to_string(console.keysLeft()) + "\ncolours " + (colours ? "7 on 0" : "other") + "\n" +
               screen.rowText(1) + "\n" + screen.rowText(2) + "\n" + screen.rowText(3) + "\n" + screen.rowText(4) + "\n");
    }
    ::close(pipeFds[1]);
    std::string seen;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int waitStatus = 0;
    ASSERT_EQ(::waitpid(child, &waitStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0) << "the child did not finish: " << seen;

    const std::string blankRow(80, ' ');
    EXPECT_EQ(seen, "status 1\nbeeps 1\nkeys left 1\ncolours 7 on 0\n" + blankRow + "\n" +
                        padRight("  Error 2: Data-file RMO-304.DAT not found  ", 80) + "\n" + blankRow + "\n" +
                        padRight("  Press any key ", 80) + "\n");
    EXPECT_EQ(dir.read("RMO-304.DAT"), before);
    EXPECT_EQ(directoryListing(dir), std::vector<std::string>{"RMO-304.DAT"});
}

TEST(StartUp, PreparesTheStateAndEscClearsTheScreen) {
    TempDir dir;
    test::writeDataFile(dir, kSmallDataFile);
    const std::string before = dir.read("RMO-304.DAT");
    // A settings file that holds only the value: the stamp fields keep what
    // start-up gave them, and no info page comes first.
    dir.write("RMO-304.CFG", "\"4\x9B\"\r\n");
    ScriptedConsole console({keys::esc});
    ProgramState state(dir.path());
    try {
        runProgram(state, console);
        FAIL() << "runProgram returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }

    EXPECT_EQ(state.titleLine, "DOVUDIR Version 3.04");
    EXPECT_EQ(state.copyrightLine.size(), 20u);
    for (const StampRow& stamp : state.form.stamps)
        for (const Text* field : {&stamp.pos, &stamp.frameOrientation, &stamp.frameType, &stamp.ovalType, &stamp.ofCode})
            EXPECT_EQ(*field, "·"_cp);
    const FormCursor& cursor = state.cursor;
    EXPECT_EQ((std::array{cursor.cursorCol, cursor.cursorRow, cursor.markerRow, cursor.markerCol, cursor.prevMarkerRow,
                          cursor.prevMarkerCol}),
              (std::array{2, 1, 2, 13, 2, 13}));
    EXPECT_EQ(state.results.foundCount, -1);
    EXPECT_TRUE(state.dataFile.isOpen());

    const Screen& screen = console.lastFrame();
    // Registers 5 and 6 hold the colours of the first start's value, 4ø.
    const std::array<int, 16> palette = {0, 0, 0x38, 0x23, 4, 17, 56, 7, 56, 1, 58, 59, 60, 61, 62, 7};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(screen.palette(i), palette[static_cast<std::size_t>(i)]) << "register " << i;
    EXPECT_TRUE(screen.cursorVisible());  // hidden by start-up, shown by the form
    for (const Cell& cell : screen.cells()) ASSERT_EQ(cell, (Cell{' ', 1, 7}));
    EXPECT_EQ(console.beeps(), 0);
    EXPECT_EQ(dir.read("RMO-304.DAT"), before);
}

// A console whose first key leaves the program the way the schema viewer
// does, after taking the data file away.
class RestartingConsole : public ScriptedConsole {
public:
    explicit RestartingConsole(std::filesystem::path dataFile) : ScriptedConsole({"x"}), dataFile_(std::move(dataFile)) {}
    Key readKey() override {
        if (!restarted_) {
            restarted_ = true;
            std::filesystem::remove(dataFile_);
            throw ProgramRestart{};
        }
        return ScriptedConsole::readKey();
    }

private:
    std::filesystem::path dataFile_;
    bool restarted_ = false;
};

TEST(Restart, RunsTheWholeStartUpAgain) {
    TempDir dir;
    test::writeDataFile(dir, kSmallDataFile);
    RestartingConsole console(dir / "RMO-304.DAT");
    // The second start-up opens the data file anew and so finds it gone.
    EXPECT_NE(runDovudir(console, dir.path()).status, 0);
    expectErrorScreen(console.lastFrame(), "  Error 1: Data-file RMO-304.DAT not found  ");
}

TEST(Restart, ClosesTheDataFile) {
    TempDir dir;
    test::writeDataFile(dir, kSmallDataFile);
    ProgramState state(dir.path());
    ASSERT_TRUE(state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite));
    EXPECT_THROW(restartProgram(state), ProgramRestart);
    EXPECT_FALSE(state.dataFile.isOpen());
}

}  // namespace
}  // namespace dovudir
