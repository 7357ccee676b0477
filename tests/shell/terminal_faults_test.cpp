// The real program in a tmux pane, under what a terminal can do to it: a
// window too small to see, signals while each screen is shown, Ctrl-Z. The
// terminal must come back as it was and the settings file stay whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <filesystem>
#include <thread>

#include "support/data_fixture.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

using test::TempDir;
using test::TmuxSession;
using namespace std::chrono_literals;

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

const std::string kEndReport = std::string(DOVUDIR_BUILD_DIR) + "/tests/end_report";

// A settings file as the program writes it: 18 quoted items and a number
// on one CR LF line.
bool isWholeSettingsLine(const std::string& text) {
    return std::count(text.begin(), text.end(), '"') == 36 && text.ends_with("\r\n") &&
           text.find('\n') == text.size() - 1;
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

enum class Shown { form, list, viewer };

// SIGTERM, SIGHUP and Ctrl-C end the program by that signal, with the
// terminal as it was; on the form and the list the form is saved as Esc
// saves it, in the viewer the file stays as the viewer's start wrote it.
TEST(TerminalFaults, TerminatingSignalsOnEveryScreen) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    struct Case {
        const char* name;
        Shown shown;
        int signal;
    };
    const Case cases[] = {
        {"SIGTERM on the form", Shown::form, SIGTERM},  {"SIGHUP on the form", Shown::form, SIGHUP},
        {"Ctrl-C on the form", Shown::form, SIGINT},    {"SIGTERM on the list", Shown::list, SIGTERM},
        {"SIGHUP on the list", Shown::list, SIGHUP},    {"Ctrl-C on the list", Shown::list, SIGINT},
        {"SIGTERM in the viewer", Shown::viewer, SIGTERM}, {"SIGHUP in the viewer", Shown::viewer, SIGHUP},
        {"Ctrl-C in the viewer", Shown::viewer, SIGINT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        prepare(dir, true);
        const std::filesystem::path report = dir / "end";
        TmuxSession tmux({kEndReport, report.string(), kProgram}, dir.path());
        ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
        tmux.sendKeys({"F3"});  // a strip of three: the form differs from the file
        ASSERT_TRUE(tmux.waitForText("F3 ■■■")) << tmux.capture();
        // The squares' text stands before the key too: time for the key to be read.
        pause(200);
        std::string expected;  // the file afterwards; empty: the form as it is now
        if (c.shown == Shown::list) {
            tmux.sendKeys({"Enter"});
            ASSERT_TRUE(tmux.waitForText("fundet")) << tmux.capture();
        } else if (c.shown == Shown::viewer) {
            tmux.sendKeys({"M-s"});
            ASSERT_TRUE(tmux.waitForText("4 øre tryk 65 A-ark")) << tmux.capture();
            expected = dir.read("RMO-304.CFG");
            // Another printing in the viewer changes the form, not the file.
            tmux.sendText("t");
            ASSERT_TRUE(tmux.waitForText("Tryk:")) << tmux.capture();
            tmux.sendText("66");
            tmux.sendKeys({"Enter"});
            ASSERT_TRUE(tmux.waitForText("4 øre tryk 66 A-ark")) << tmux.capture();
        }
        if (c.signal == SIGINT) {
            tmux.sendKeys({"C-c"});
        } else {
            auto pid = tmux.commandPid();
            ASSERT_TRUE(pid.has_value());
            ASSERT_EQ(::kill(*pid, c.signal), 0);
        }
        EXPECT_EQ(tmux.waitForExit(), 128 + c.signal);
        EXPECT_EQ(slurp(report), "signal " + std::to_string(c.signal) + "\n");
        EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "0");
        EXPECT_FALSE(tmux.sttyBefore().empty());
        EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());

        const std::string after = dir.read("RMO-304.CFG");
        if (expected.empty()) {
            EXPECT_TRUE(isWholeSettingsLine(after)) << after;
            EXPECT_TRUE(after.ends_with(",3\r\n")) << after;
        } else {
            EXPECT_EQ(after, expected);
        }
    }
}

// Waits for the form and gives the program's process id.
void waitForTheForm(const TmuxSession& tmux, pid_t& pid) {
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    const auto found = tmux.commandPid();
    ASSERT_TRUE(found.has_value());
    pid = *found;
}

// At 80 x 24, where most terminals open, the program asks once for 80 x 25;
// tmux refuses, so the notice stays and says what to do.
TEST(TerminalFaults, AWindowOfEightyByTwentyFourIsAskedToGrow) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    prepare(dir, true);
    // The program waits for the pane's output to be piped before it starts.
    test::TmuxOptions size;
    size.rows = 24;
    TmuxSession tmux({"sh", "-c", "while [ ! -e go ]; do sleep 0.02; done; exec \"$0\"", kProgram}, dir.path(), size);
    tmux.tmux({"pipe-pane", "-O", "-t", "main", "cat > '" + (dir / "output").string() + "'"});
    dir.write("go", "");
    ASSERT_TRUE(tmux.waitForText("Vinduet er for lille: mindst 80 x 25, nu 80 x 24 – gør det større (Ctrl-C: slut)"))
        << tmux.capture();
    pause(500);  // past the wait for the window to grow
    const std::string output = dir.read("output");
    const std::string request = "\x1b[8;25;80t";
    ASSERT_NE(output.find(request), std::string::npos) << output;
    EXPECT_EQ(output.find(request, output.find(request) + 1), std::string::npos) << "asked once";
    EXPECT_EQ(tmux.capture().find("Værdi"), std::string::npos);
    tmux.resize(80, 25);
    EXPECT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0);
}

// A lone Esc waits for what may follow it; resizes by the thousand while it
// waits neither hold it for ever nor join it to the next key.
TEST(TerminalFaults, EscActsUnderAStormOfResizes) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    prepare(dir, true);
    TmuxSession tmux({kProgram}, dir.path());
    pid_t pid = 0;
    ASSERT_NO_FATAL_FAILURE(waitForTheForm(tmux, pid));
    std::atomic<bool> storming{true};
    std::thread storm([&] {
        while (storming) {
            ::kill(pid, SIGWINCH);
            std::this_thread::sleep_for(std::chrono::microseconds(200));  // about 5,000 a second
        }
    });
    pause(100);
    tmux.sendKeys({"Escape"});
    const std::optional<int> status = tmux.waitForExit(5s);
    storming = false;
    storm.join();
    EXPECT_EQ(status, 0) << "Esc on the form quits";
}

// A data file whose 4ø block repeats its 130 printings thousands of times:
// a search of the whole range runs for many seconds.
std::string longSearchSource() {
    std::string source = "E1\nA  1      1\n^F\n[value 4ø]\n";
    for (int round = 0; round < 3000; ++round)
        for (int printing = 1; printing <= 130; ++printing) source += "T" + std::to_string(printing) + "\nA  1      2       1\n";
    return source + "^F\n";
}

// A search reads no keys; the signal still ends it at once, and the form is
// saved as Esc would save it.
TEST(TerminalFaults, SigtermEndsALongSearchAtOnce) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    TempDir dir;
    test::writeDataFile(dir, longSearchSource());
    // 4ø over all its printings, a single stamp with no criterion.
    dir.write("RMO-304.CFG",
              "\"4\x9B\",\"1\",\"130\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\","
              "\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",\"\xFA\",1\r\n");
    const std::filesystem::path report = dir / "end";
    TmuxSession tmux({kEndReport, report.string(), kProgram}, dir.path());
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    tmux.sendKeys({"F2"});  // a pair: the form differs from the file
    ASSERT_TRUE(tmux.waitForText("F2 ■■")) << tmux.capture();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("> Søger")) << tmux.capture();
    pause(300);
    ASSERT_TRUE(tmux.capture().find("> Søger") != std::string::npos) << "the search is over already";
    auto pid = tmux.commandPid();
    ASSERT_TRUE(pid.has_value());
    const auto signalled = std::chrono::steady_clock::now();
    ASSERT_EQ(::kill(*pid, SIGTERM), 0);
    EXPECT_EQ(tmux.waitForExit(3s), 128 + SIGTERM);
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, 1s);
    EXPECT_EQ(slurp(report), "signal " + std::to_string(SIGTERM) + "\n");
    EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
    const std::string after = dir.read("RMO-304.CFG");
    EXPECT_TRUE(isWholeSettingsLine(after)) << after;
    EXPECT_TRUE(after.ends_with(",2\r\n")) << after;
}

// Signals that end a process without its asking still leave the terminal as
// it was, and still end it.
TEST(TerminalFaults, EveryOtherEndingSignalGivesTheTerminalBack) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    for (int sig : {SIGUSR1, SIGALRM, SIGQUIT}) {
        SCOPED_TRACE(sig);
        TempDir dir;
        prepare(dir, true);
        const std::filesystem::path report = dir / "end";
        TmuxSession tmux({kEndReport, report.string(), kProgram}, dir.path());
        ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
        auto pid = tmux.commandPid();
        ASSERT_TRUE(pid.has_value());
        ASSERT_EQ(::kill(*pid, sig), 0);
        EXPECT_EQ(tmux.waitForExit(), 128 + sig);
        EXPECT_EQ(slurp(report), "signal " + std::to_string(sig) + "\n");
        EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "0");
        EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
        EXPECT_EQ(dir.read("RMO-304.CFG"), kSettings);
    }
}

// SIGPIPE and SIGXFSZ would end the program in the middle of a write; it
// ignores them and handles the failed write (the terminal gone, a save that
// failed) where it happens.
TEST(TerminalFaults, SigpipeAndSigxfszAreIgnored) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    prepare(dir, true);
    TmuxSession tmux({kProgram}, dir.path());
    pid_t pid = 0;
    ASSERT_NO_FATAL_FAILURE(waitForTheForm(tmux, pid));
    ASSERT_EQ(::kill(pid, SIGPIPE), 0);
    ASSERT_EQ(::kill(pid, SIGXFSZ), 0);
    pause(200);
    EXPECT_FALSE(tmux.exited());
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0);
    EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
}

// A signal ignored by whoever started the program (nohup, trap '') stays
// ignored while it runs.
TEST(TerminalFaults, SignalsIgnoredAtTheStartStayIgnored) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    prepare(dir, true);
    const int realTime = SIGRTMIN + 3;
    TmuxSession tmux({"sh", "-c", "trap '' USR1 " + std::to_string(realTime) + "; exec \"$0\"", kProgram}, dir.path());
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    auto pid = tmux.commandPid();
    ASSERT_TRUE(pid.has_value());
    for (int sig : {SIGUSR1, realTime}) ASSERT_EQ(::kill(*pid, sig), 0);
    pause(300);
    EXPECT_FALSE(tmux.exited());
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0);
    EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
}

// Without a terminal type the program says what it needs and draws nothing.
TEST(TerminalFaults, ADumbTerminalIsRefused) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    struct Case {
        const char* setTerm;  // shell words that set TERM for the program
        const char* said;
    };
    const Case cases[] = {
        {"TERM=dumb", "TERM is \"dumb\""},
        {"unset TERM;", "TERM is not set"},
        {"TERM=", "TERM is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setTerm);
        TempDir dir;
        prepare(dir, true);
        // The shell keeps the pane open a moment, so what was said can be read.
        TmuxSession tmux({"sh", "-c", std::string(c.setTerm) + " \"$0\"; status=$?; sleep 1; exit $status", kProgram},
                         dir.path());
        const std::string said = std::string("dovudir: needs a full-screen terminal; ") + c.said;
        ASSERT_TRUE(tmux.waitForText(said)) << tmux.capture();
        EXPECT_EQ(tmux.line(1), said);  // and nothing drawn before it
        EXPECT_EQ(tmux.waitForExit(), 2);
        EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
        EXPECT_EQ(dir.read("RMO-304.CFG"), kSettings);
    }
}

// Ctrl-Z on each screen gives the shell a normal terminal; fg brings the
// screen back as it was.
TEST(TerminalFaults, SuspendAndResumeOnEveryScreen) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    prepare(dir, true);
    TmuxSession tmux({"bash", "--norc", "--noprofile", "-i"}, dir.path(), {.env = {{"PS1", "$ "}}});
    ASSERT_TRUE(tmux.waitForText("$")) << tmux.capture();
    tmux.sendText(kProgram);
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();

    struct Step {
        const char* name;
        std::vector<std::string> keys;  // to reach the screen
        const char* shows;              // a text only that screen shows
    };
    const Step steps[] = {
        {"form", {}, "Værdi"},
        {"list", {"Enter"}, "fundet"},
        {"viewer", {"M-s"}, "4 øre tryk 65 A-ark"},
    };
    int stops = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.keys.empty()) tmux.sendKeys(step.keys);
        ASSERT_TRUE(tmux.waitForText(step.shows)) << tmux.capture();
        pause(100);
        tmux.sendKeys({"C-z"});
        ASSERT_TRUE(tmux.waitForFormat("#{alternate_on}", "0")) << tmux.capture();
        ++stops;
        tmux.sendText("clear; stty -a | tr ' ;' '\\n\\n' | grep -x -e icanon -e echo -e -icanon -e -echo | tr '\\n' ' '; echo");
        tmux.sendKeys({"Enter"});
        EXPECT_TRUE(tmux.waitForText("icanon echo")) << tmux.capture();
        tmux.sendText("fg");
        tmux.sendKeys({"Enter"});
        ASSERT_TRUE(tmux.waitForFormat("#{alternate_on}", "1")) << tmux.capture();
        EXPECT_TRUE(tmux.waitForText(step.shows)) << tmux.capture();
    }
    EXPECT_EQ(stops, 3);
    tmux.sendKeys({"Escape"});  // the viewer back to the form
    ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
    pause(150);
    tmux.sendKeys({"Escape"});
    ASSERT_TRUE(tmux.waitForFormat("#{alternate_on}", "0")) << tmux.capture();
    tmux.sendText("echo status=$?");
    tmux.sendKeys({"Enter"});
    EXPECT_TRUE(tmux.waitForText("status=0")) << tmux.capture();
    EXPECT_TRUE(isWholeSettingsLine(dir.read("RMO-304.CFG")));
    tmux.sendText("exit");
    tmux.sendKeys({"Enter"});
    EXPECT_EQ(tmux.waitForExit(), 0);
}

}  // namespace
}  // namespace dovudir
