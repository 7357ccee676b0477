// The terminal console draws on, reads from and gives back the terminal the
// program was started on, standard input and output, even where that is not
// its controlling terminal (here it has none).

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

namespace dovudir {
namespace {

using namespace std::chrono_literals;

const std::string kCheckProgram = std::string(DOVUDIR_BUILD_DIR) + "/tests/console_check";
constexpr std::string_view kEnterScreen = "\x1b[?1049h";
constexpr std::string_view kLeaveScreen = "\x1b[?1049l";

// The console check program in a new session, its standard input and output
// on a pty of its own; everything it writes is collected from the master.
class PtyChild {
public:
    explicit PtyChild(const char* option = nullptr) {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
        slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (slave_ < 0) throw std::runtime_error("cannot open the pty");
        const winsize size{25, 80, 0, 0};
        ::ioctl(master_, TIOCSWINSZ, &size);
        ::tcgetattr(slave_, &before_);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setsid();  // no controlling terminal at all
            ::dup2(slave_, STDIN_FILENO);
            ::dup2(slave_, STDOUT_FILENO);
            ::setenv("TERM", "xterm-256color", 1);
            ::execl(kCheckProgram.c_str(), kCheckProgram.c_str(), option, static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~PtyChild() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
        ::close(slave_);
    }

    // Reads on until text has come behind from (a place in output()); false
    // after the timeout.
    bool waitFor(std::string_view text, std::size_t from = 0, std::chrono::milliseconds timeout = 5s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (output_.find(text, from) == std::string::npos) {
            if (std::chrono::steady_clock::now() > end) return false;
            readSome(50);
        }
        return true;
    }
    // Reads until the child has ended; its exit status, 128 + a signal, or
    // nullopt after the timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout = 5s) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!status_ && std::chrono::steady_clock::now() < end) {
            readSome(20);
            int raw = 0;
            if (::waitpid(pid_, &raw, WNOHANG) == pid_)
                status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        }
        readSome(0);
        return status_;
    }

    void type(std::string_view bytes) { ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    void signal(int sig) { ::kill(pid_, sig); }
    const std::string& output() const { return output_; }
    bool modesAsBefore() const {
        termios now{};
        ::tcgetattr(slave_, &now);
        return now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag && now.c_lflag == before_.c_lflag &&
               now.c_cflag == before_.c_cflag && std::equal(std::begin(now.c_cc), std::end(now.c_cc), std::begin(before_.c_cc));
    }

private:
    void readSome(int timeoutMs) {
        pollfd in = {master_, POLLIN, 0};
        if (::poll(&in, 1, timeoutMs) <= 0) return;
        char buffer[4096];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n > 0) output_.append(buffer, static_cast<std::size_t>(n));
    }

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    termios before_{};
    std::string output_;
    std::optional<int> status_;
};

TEST(GivenTerminal, FramesKeysAndEveryWayOutUseStandardInputAndOutput) {
    struct Case {
        const char* name;
        int signal;  // sent before the key; 0: none
        std::string key;
        int status;
    } cases[] = {
        {"a key ends it", 0, "q", 0},
        {"Ctrl-Z gives the terminal back and takes it again", SIGTSTP, "q", 0},
        {"a terminating signal", SIGTERM, "", 128 + SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PtyChild child;
        ASSERT_TRUE(child.waitFor(kEnterScreen)) << child.output();
        ASSERT_TRUE(child.waitFor("console check")) << child.output();
        child.type("a");
        ASSERT_TRUE(child.waitFor("key 1: 97")) << child.output();
        EXPECT_FALSE(child.modesAsBefore());
        if (c.signal != 0) {
            const std::size_t from = child.output().size();
            child.signal(c.signal);
            if (c.signal == SIGTSTP) {
                // Stopping is void without a controlling terminal: the set-up comes back at once.
                ASSERT_TRUE(child.waitFor(kLeaveScreen, from)) << child.output();
                EXPECT_TRUE(child.waitFor(kEnterScreen, child.output().find(kLeaveScreen, from))) << child.output();
            }
        }
        const std::size_t beforeEnd = child.output().size();
        if (!c.key.empty()) child.type(c.key);
        EXPECT_EQ(child.waitForExit(), c.status);
        EXPECT_NE(child.output().find(kLeaveScreen, beforeEnd), std::string::npos) << child.output();
        EXPECT_TRUE(child.modesAsBefore());
    }
}

// The rarer ending signals are handled from the first frame on: one that
// comes before it waits, then still gives the terminal back and ends it.
TEST(GivenTerminal, AnEndingSignalBeforeTheFirstFrameWaitsForIt) {
    PtyChild child("--slow-start");
    ASSERT_TRUE(child.waitFor(kEnterScreen)) << child.output();
    child.signal(SIGUSR1);
    EXPECT_EQ(child.waitForExit(), 128 + SIGUSR1);
    const std::size_t frame = child.output().find("console check");
    ASSERT_NE(frame, std::string::npos) << child.output();
    EXPECT_NE(child.output().find(kLeaveScreen, frame), std::string::npos) << child.output();
    EXPECT_TRUE(child.modesAsBefore());
}

}  // namespace
}  // namespace dovudir
