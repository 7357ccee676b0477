#pragma once
// Runs one program in its own tmux server, in a detached 80 x 25 pane, so
// end-to-end tests can type keys at it and read its screen as a user would.
//
//   DOVUDIR_SKIP_WITHOUT_TMUX();
//   TmuxSession tmux({buildPath("dovudir")}, workDir);
//   ASSERT_TRUE(tmux.waitForText("Værdi")) << tmux.capture();
//   tmux.sendKeys({"Escape"});
//   EXPECT_EQ(tmux.waitForExit(), 0);
//   EXPECT_EQ(tmux.sttyAfter(), tmux.sttyBefore());

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// Skips the current test when tmux is not installed.
#define DOVUDIR_SKIP_WITHOUT_TMUX()                                              \
    do {                                                                         \
        if (!::dovudir::test::TmuxSession::available()) GTEST_SKIP() << "tmux is not installed"; \
    } while (false)

namespace dovudir::test {

using namespace std::chrono_literals;

struct TmuxOptions {
    int cols = 80;
    int rows = 25;
    // Extra environment for the command, as name and value; COLORTERM is
    // unset in the pane unless given here.
    std::vector<std::pair<std::string, std::string>> env;
};

class TmuxSession {
public:
    // True when a tmux program can be run.
    static bool available();

    // Starts argv (program and arguments, no shell quoting needed) in workDir.
    // The pane stays after the command ends, so its last screen can still be
    // captured. Throws std::runtime_error when tmux fails to start.
    TmuxSession(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                TmuxOptions options = {});
    ~TmuxSession();  // kills the server, removes the temporary files
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // tmux key names ("Up", "F1", "BTab", "M-i", "Escape", "Enter", "C-c").
    void sendKeys(const std::vector<std::string>& keyNames);
    // Text typed as it is (UTF-8), no key names.
    void sendText(const std::string& literal);

    // The visible pane as text lines (trailing blanks trimmed by tmux).
    std::string capture() const;
    // The same with colours and attributes as escape sequences (capture -e).
    std::string captureWithEscapes() const;
    // One line of capture(), row counted from 1.
    std::string line(int row) const;

    // Poll the pane until text appears anywhere, one row (from 1, trailing
    // blanks trimmed) reads exactly text, or a format has the value; false
    // after the timeout.
    bool waitForText(const std::string& text, std::chrono::milliseconds timeout = 5s) const;
    bool waitForLine(int row, const std::string& text, std::chrono::milliseconds timeout = 5s) const;
    bool waitForFormat(const std::string& format, const std::string& value,
                       std::chrono::milliseconds timeout = 5s) const;
    // Polls until the command has ended; its exit status, or nullopt after
    // the timeout (a signal death gives 128 + the signal, as sh reports it).
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = 10s) const;
    bool exited() const;

    // The command's process id (it is exec'd by a small wrapper shell).
    std::optional<pid_t> commandPid(std::chrono::milliseconds timeout = 5s) const;

    // `stty -g` of the pane's terminal just before the command started and
    // just after it ended (empty until then).
    std::string sttyBefore() const;
    std::string sttyAfter() const;

    // A tmux format evaluated for the pane, e.g. "#{alternate_on}".
    std::string paneFormat(const std::string& format) const;
    // Resizes the window (the program gets SIGWINCH).
    void resize(int cols, int rows);

    // Runs tmux on this session's server with the given arguments; returns
    // its standard output. Throws std::runtime_error when tmux fails.
    std::string tmux(const std::vector<std::string>& args) const;

private:
    std::string readFile(const char* name) const;

    std::filesystem::path dir_;  // private temporary directory
    std::string socketName_;
    std::string socketPath_;
    std::string target_;
};

}  // namespace dovudir::test
