#include "support/tmux_session.h"

#include "support/child_process.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <unistd.h>

namespace dovudir::test {
namespace {

std::string shellQuote(const std::string& s) {
    std::string quoted = "'";
    for (char c : s) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path makePrivateDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dovudir-tmux-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

template <class Done>
bool pollUntil(std::chrono::milliseconds timeout, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
}

}  // namespace

bool TmuxSession::available() {
    static const bool found = [] {
        try {
            return runChild({"tmux", "-V"}).status == 0;
        } catch (const std::exception&) {
            return false;
        }
    }();
    return found;
}

TmuxSession::TmuxSession(const std::vector<std::string>& argv, const std::filesystem::path& workDir,
                         TmuxOptions options)
    : dir_(makePrivateDir()) {
    static std::atomic<int> counter{0};
    socketName_ = "dovudir-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                  dir_.filename().string().substr(13);
    target_ = "main:0.0";
    // Where tmux puts a -L socket; removed again with the server.
    const char* socketDir = std::getenv("TMUX_TMPDIR");
    socketPath_ = (std::filesystem::path(socketDir && *socketDir ? socketDir : "/tmp") /
                   ("tmux-" + std::to_string(::getuid())) / socketName_)
                      .string();

    // The command is exec'd by its own small shell, so its pid is known and
    // the exit status and the terminal settings around it can be recorded.
    std::string command = "echo $$ > " + shellQuote((dir_ / "pid").string()) + "\nexec";
    for (const std::string& a : argv) command += " " + shellQuote(a);
    writeFile(dir_ / "command.sh", command + "\n");

    // Keys like Ctrl-C and Ctrl-Z signal the whole foreground group: this
    // shell must outlive them to record the exit status (a caught signal is
    // back to default in the command).
    // No core files left behind by tests that crash a program on purpose.
    std::string run = "trap true INT QUIT TSTP\nulimit -c 0\nunset COLORTERM\n";
    for (const auto& [name, value] : options.env) run += "export " + name + "=" + shellQuote(value) + "\n";
    run += "cd " + shellQuote(workDir.string()) + " || exit 127\n";
    run += "stty -g > " + shellQuote((dir_ / "stty-before").string()) + " 2>/dev/null\n";
    run += "sh " + shellQuote((dir_ / "command.sh").string()) + "\n";
    run += "status=$?\n";
    run += "stty -g > " + shellQuote((dir_ / "stty-after").string()) + " 2>/dev/null\n";
    run += "echo $status > " + shellQuote((dir_ / "status.tmp").string()) + "\n";
    run += "mv " + shellQuote((dir_ / "status.tmp").string()) + " " + shellQuote((dir_ / "status").string()) + "\n";
    writeFile(dir_ / "run.sh", run);

    // No status line (the pane gets all rows), and the pane stays after the
    // command ends so its last screen can be read.
    writeFile(dir_ / "tmux.conf",
              "set -g status off\n"
              "set -g remain-on-exit on\n"
              "set -g default-terminal tmux-256color\n");

    ChildResult started = runChild({"tmux", "-L", socketName_, "-f", (dir_ / "tmux.conf").string(), "new-session",
                                    "-d", "-s", "main", "-x", std::to_string(options.cols), "-y",
                                    std::to_string(options.rows), "sh " + shellQuote((dir_ / "run.sh").string())});
    if (started.status != 0) {
        std::error_code ignored;
        std::filesystem::remove(socketPath_, ignored);
        std::filesystem::remove_all(dir_, ignored);
        throw std::runtime_error("tmux new-session failed: " + started.err);
    }
}

TmuxSession::~TmuxSession() {
    try {
        runChild({"tmux", "-L", socketName_, "kill-server"});
    } catch (const std::exception&) {
    }
    std::error_code ignored;
    if (!socketPath_.empty()) std::filesystem::remove(socketPath_, ignored);
    std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxSession::tmux(const std::vector<std::string>& args) const {
    std::vector<std::string> argv = {"tmux", "-L", socketName_};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildResult result = runChild(argv);
    if (result.status != 0) throw std::runtime_error("tmux " + args.front() + " failed: " + result.err);
    return result.out;
}

void TmuxSession::sendKeys(const std::vector<std::string>& keyNames) {
    std::vector<std::string> args = {"send-keys", "-t", target_};
    args.insert(args.end(), keyNames.begin(), keyNames.end());
    tmux(args);
}

void TmuxSession::sendText(const std::string& literal) { tmux({"send-keys", "-t", target_, "-l", literal}); }

std::string TmuxSession::capture() const { return tmux({"capture-pane", "-p", "-t", target_}); }

std::string TmuxSession::captureWithEscapes() const { return tmux({"capture-pane", "-p", "-e", "-t", target_}); }

std::string TmuxSession::line(int row) const {
    std::istringstream lines(capture());
    std::string text;
    for (int r = 1; std::getline(lines, text); ++r)
        if (r == row) return text;
    return "";
}

bool TmuxSession::waitForText(const std::string& text, std::chrono::milliseconds timeout) const {
    return pollUntil(timeout, [&] { return capture().find(text) != std::string::npos; });
}

bool TmuxSession::waitForLine(int row, const std::string& text, std::chrono::milliseconds timeout) const {
    return pollUntil(timeout, [&] { return line(row) == text; });
}

bool TmuxSession::waitForFormat(const std::string& format, const std::string& value,
                                std::chrono::milliseconds timeout) const {
    return pollUntil(timeout, [&] { return paneFormat(format) == value; });
}

bool TmuxSession::exited() const { return std::filesystem::exists(dir_ / "status"); }

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds timeout) const {
    if (!pollUntil(timeout, [&] { return exited(); })) return std::nullopt;
    return std::atoi(readFile("status").c_str());
}

std::optional<pid_t> TmuxSession::commandPid(std::chrono::milliseconds timeout) const {
    // The pid file is written in two steps by echo; wait for its line end.
    std::string text;
    if (!pollUntil(timeout, [&] {
            text = readFile("pid");
            return !text.empty() && text.back() == '\n';
        }))
        return std::nullopt;
    return static_cast<pid_t>(std::atol(text.c_str()));
}

std::string TmuxSession::sttyBefore() const { return readFile("stty-before"); }
std::string TmuxSession::sttyAfter() const { return readFile("stty-after"); }

std::string TmuxSession::paneFormat(const std::string& format) const {
    std::string out = tmux({"display-message", "-p", "-t", target_, format});
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

void TmuxSession::resize(int cols, int rows) {
    tmux({"resize-window", "-t", "main", "-x", std::to_string(cols), "-y", std::to_string(rows)});
}

std::string TmuxSession::readFile(const char* name) const {
    std::ifstream in(dir_ / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace dovudir::test
