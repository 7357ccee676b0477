// The terminal console on a real terminal (a tmux pane): glyphs, colours,
// keys as tmux sends them, and the terminal given back on every way out.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <thread>

#include "support/child_process.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

using test::TmuxSession;

const std::string kCheckProgram = std::string(DOVUDIR_BUILD_DIR) + "/tests/console_check";

// Row 5 shows the codes of the last key read.
bool waitForKeyLine(const TmuxSession& tmux, const std::string& text) { return tmux.waitForLine(5, text); }

void expectTerminalGivenBack(const TmuxSession& tmux) {
    EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "0");
    EXPECT_FALSE(tmux.sttyBefore().empty());
    EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
    EXPECT_EQ(tmux.capture().find("console check"), std::string::npos) << tmux.capture();
}

TEST(TerminalConsoleInTmux, ShowsGlyphsAndColoursAndReadsEveryKey) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    TmuxSession tmux({kCheckProgram}, std::filesystem::temp_directory_path());
    ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
    EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "1");
    EXPECT_EQ(tmux.line(2), "øÆå►↕§↓█▄■┌─");

    // 256 colours: index 1 (blue) on 7 (light grey), and index 5 through a
    // register set to red.
    const std::string colours = tmux.captureWithEscapes();
    EXPECT_NE(colours.find("\x1b[38;5;19m"), std::string::npos) << colours;
    EXPECT_NE(colours.find("\x1b[48;5;248m"), std::string::npos) << colours;
    EXPECT_NE(colours.find("\x1b[38;5;124mregister"), std::string::npos) << colours;

    struct KeyCase {
        std::string tmuxKey;
        std::string codes;
        bool literal = false;
    };
    const std::vector<KeyCase> cases = {
        {"Up", "0,72"},     {"Down", "0,80"},     {"Left", "0,75"},  {"Right", "0,77"}, {"F1", "0,59"},
        {"F2", "0,60"},     {"F3", "0,61"},       {"Home", "0,71"},  {"End", "0,79"},   {"PPage", "0,73"},
        {"NPage", "0,81"},  {"IC", "0,82"},       {"DC", "0,83"},    {"BTab", "0,15"},  {"M-i", "0,23"},
        {"M-s", "0,31"},    {"Escape", "27"},     {"Enter", "13"},   {"BSpace", "8"},   {"Tab", "9"},
        {"ø", "155", true}, {"§", "21", true},    {"a", "97", true},
    };
    int count = 0;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.tmuxKey);
        if (c.literal)
            tmux.sendText(c.tmuxKey);
        else
            tmux.sendKeys({c.tmuxKey});
        ++count;
        EXPECT_TRUE(waitForKeyLine(tmux, "key " + std::to_string(count) + ": " + c.codes)) << tmux.capture();
    }

    // A palette register change recolours what was drawn in its index.
    tmux.sendText("p");
    ASSERT_TRUE(waitForKeyLine(tmux, "key " + std::to_string(++count) + ": 112")) << tmux.capture();
    EXPECT_EQ(tmux.captureWithEscapes().find("124mregister"), std::string::npos);

    tmux.sendText("q");
    EXPECT_EQ(tmux.waitForExit(), 0);
    expectTerminalGivenBack(tmux);
}

// Frames shown in a quick run reach the terminal together, but the run's
// progress shows while it lasts, and its last frame before the key wait.
TEST(TerminalConsoleInTmux, ARunOfFramesShowsWhileItLastsAndEndsOnItsLastFrame) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    TmuxSession tmux({kCheckProgram}, std::filesystem::temp_directory_path());
    ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
    tmux.sendText("f");
    // The run lasts 1.5 s: its frames are seen before it ends.
    ASSERT_TRUE(tmux.waitForText("frame ", std::chrono::milliseconds(700))) << tmux.capture();
    const std::string during = tmux.line(4);
    EXPECT_EQ(tmux.capture().find("burst of"), std::string::npos) << during;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    const std::string later = tmux.line(4);
    if (later.starts_with("frame ")) {
        EXPECT_NE(later, during);
    }
    ASSERT_TRUE(tmux.waitForText("burst of")) << tmux.capture();
    EXPECT_TRUE(tmux.line(4).ends_with(" frames")) << tmux.line(4);
    tmux.sendText("q");
    EXPECT_EQ(tmux.waitForExit(), 0);
}

// The colour depth follows TERM and COLORTERM: "register" is drawn in a
// register set to red, on the light grey background.
TEST(TerminalConsoleInTmux, SendsTheColoursTheTerminalNames) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    struct Case {
        const char* term;
        const char* colorterm;  // null: unset
        std::vector<std::string> sent;
        std::vector<std::string> notSent;
    };
    const Case cases[] = {
        {"xterm", nullptr, {"\x1b[31mregister", "47m"}, {"38;5;", "48;5;", "38;2;", "48;2;"}},
        {"linux", "truecolor", {"\x1b[31mregister", "47m"}, {"38;5;", "48;5;", "38;2;", "48;2;"}},
        {"xterm-256color", nullptr, {"\x1b[38;5;124mregister", "48;5;248m"}, {"38;2;", "48;2;"}},
        {"xterm", "truecolor", {"38;2;170;0;0mregister", "48;2;170;170;170m"}, {"38;5;", "48;5;"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.term << " " << (c.colorterm ? c.colorterm : "(unset)"));
        test::TmuxOptions options;
        options.env = {{"TERM", c.term}};
        if (c.colorterm) options.env.emplace_back("COLORTERM", c.colorterm);
        TmuxSession tmux({kCheckProgram}, std::filesystem::temp_directory_path(), options);
        ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
        const std::string colours = tmux.captureWithEscapes();
        for (const std::string& code : c.sent) EXPECT_NE(colours.find(code), std::string::npos) << code << "\n" << colours;
        for (const std::string& code : c.notSent) EXPECT_EQ(colours.find(code), std::string::npos) << code << "\n" << colours;
        tmux.sendText("q");
        EXPECT_EQ(tmux.waitForExit(), 0);
        expectTerminalGivenBack(tmux);
    }
}

TEST(TerminalConsoleInTmux, EveryWayOutGivesTheTerminalBack) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    struct Case {
        const char* name;
        int signal;       // sent with kill, or
        const char* key;  // typed
        int status;
    };
    const Case cases[] = {
        // Terminating signals end the program through its normal way out.
        {"SIGTERM", SIGTERM, nullptr, 128 + SIGTERM},
        {"SIGHUP", SIGHUP, nullptr, 128 + SIGHUP},
        {"SIGQUIT", SIGQUIT, nullptr, 128 + SIGQUIT},
        {"Ctrl-C", 0, "C-c", 128 + SIGINT},
        // A crash still restores, then dies of its signal.
        {"SIGSEGV", SIGSEGV, nullptr, 128 + SIGSEGV},
        {"uncaught exception", 0, "!", 128 + SIGABRT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TmuxSession tmux({kCheckProgram}, std::filesystem::temp_directory_path());
        ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
        if (c.key) {
            tmux.sendKeys({c.key});
        } else {
            auto pid = tmux.commandPid();
            ASSERT_TRUE(pid.has_value());
            ASSERT_EQ(::kill(*pid, c.signal), 0);
        }
        EXPECT_EQ(tmux.waitForExit(), c.status);
        expectTerminalGivenBack(tmux);
    }
}

// Ctrl-Z and fg from an interactive shell, as a user does it (a stopped
// job needs a shell with job control).
TEST(TerminalConsoleInTmux, SuspendGivesTheTerminalBackAndFgRepaints) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    TmuxSession tmux({"bash", "--norc", "--noprofile", "-i"}, std::filesystem::temp_directory_path(),
                     {.env = {{"PS1", "$ "}}});
    ASSERT_TRUE(tmux.waitForText("$")) << tmux.capture();
    tmux.sendText(kCheckProgram);
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
    tmux.sendKeys({"C-z"});
    ASSERT_TRUE(tmux.waitForFormat("#{alternate_on}", "0")) << tmux.capture();
    ASSERT_TRUE(tmux.waitForText("Stopped")) << tmux.capture();
    tmux.sendText("fg");
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForFormat("#{alternate_on}", "1"));
    ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
    EXPECT_EQ(tmux.line(2), "øÆå►↕§↓█▄■┌─");
    tmux.sendKeys({"Up"});
    EXPECT_TRUE(waitForKeyLine(tmux, "key 1: 0,72")) << tmux.capture();
    tmux.sendText("q");
    ASSERT_TRUE(tmux.waitForFormat("#{alternate_on}", "0"));
    tmux.sendText("echo status=$?");
    tmux.sendKeys({"Enter"});
    EXPECT_TRUE(tmux.waitForText("status=0")) << tmux.capture();
    tmux.sendText("exit");
    tmux.sendKeys({"Enter"});
    EXPECT_EQ(tmux.waitForExit(), 0);
}

// After a SIGSTOP, which no program can catch, the terminal may have been
// reset meanwhile: continuing puts raw mode back.
TEST(TerminalConsoleInTmux, ContinueAfterAStopTakesTheTerminalAgain) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    TmuxSession tmux({kCheckProgram}, std::filesystem::temp_directory_path());
    ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
    auto pid = tmux.commandPid();
    ASSERT_TRUE(pid.has_value());
    const std::string tty = tmux.paneFormat("#{pane_tty}");
    ASSERT_EQ(::kill(*pid, SIGSTOP), 0);
    ASSERT_EQ(test::runChild({"stty", "-F", tty, "sane"}).status, 0);
    ASSERT_EQ(::kill(*pid, SIGCONT), 0);
    // Raw mode comes back with TCSAFLUSH, which drops a key typed before it.
    for (int tries = 0; tries < 250; ++tries) {
        if (test::runChild({"stty", "-F", tty, "-a"}).out.find("-icanon") != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    tmux.sendKeys({"Up"});  // raw again: read without a Return
    EXPECT_TRUE(waitForKeyLine(tmux, "key 1: 0,72")) << tmux.capture();
    tmux.sendText("q");
    EXPECT_EQ(tmux.waitForExit(), 0);
    expectTerminalGivenBack(tmux);
}

TEST(TerminalConsoleInTmux, ASmallWindowShowsANoticeUntilItGrows) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    TmuxSession tmux({kCheckProgram}, std::filesystem::temp_directory_path());
    ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
    tmux.resize(70, 20);
    ASSERT_TRUE(tmux.waitForText("Vinduet er for lille: mindst 80 x 25, nu 70 x 20 – gør det større (Ctr")) << tmux.capture();
    EXPECT_EQ(tmux.capture().find("register"), std::string::npos);
    // A key pressed while the notice is up is not read, even once it fits.
    tmux.sendKeys({"Down"});
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    tmux.resize(100, 30);
    ASSERT_TRUE(tmux.waitForText("register")) << tmux.capture();
    tmux.sendKeys({"Up"});
    ASSERT_TRUE(waitForKeyLine(tmux, "key 1: 0,72")) << tmux.capture();
    EXPECT_EQ(tmux.line(2), "øÆå►↕§↓█▄■┌─");
    tmux.sendText("q");
    EXPECT_EQ(tmux.waitForExit(), 0);
    expectTerminalGivenBack(tmux);
}

// The program itself on the terminal console: in a directory without its
// data file it shows the first error screen and ends on a key.
TEST(TerminalConsoleInTmux, TheProgramRunsOnItAndLeavesTheTerminalAsFound) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    std::string pattern = (std::filesystem::temp_directory_path() / "dovudir-e2e-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    {
        TmuxSession tmux({std::string(DOVUDIR_BUILD_DIR) + "/dovudir"}, dir);
        ASSERT_TRUE(tmux.waitForText("Error 1: Data-file RMO-304.DAT not found")) << tmux.capture();
        EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "1");
        tmux.sendKeys({"Space"});
        EXPECT_EQ(tmux.waitForExit(), 1);
        EXPECT_EQ(tmux.paneFormat("#{alternate_on}"), "0");
        EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dovudir
