#include "console/terminal_console.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "console/terminal_guard.h"
#include "console/terminal_modes.h"

namespace dovudir {
namespace {

termios rawMode(termios t) {
    t.c_iflag &= ~static_cast<tcflag_t>(BRKINT | INPCK | ISTRIP | ICRNL | INLCR | IGNCR | IXON);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // ISIG stays: Ctrl-C and Ctrl-Z arrive as signals, handled as users expect.
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    t.c_cflag |= CS8;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    return t;
}

terminal_guard::Setup setupFor(int inFd, int outFd) {
    terminal_guard::Setup setup;
    setup.inFd = inFd;
    setup.outFd = outFd;
    if (!::isatty(outFd) || ::tcgetattr(inFd, &setup.saved) != 0)
        throw std::runtime_error("needs a terminal (standard input and output must both be one)");
    setup.raw = rawMode(setup.saved);
    const char* term = std::getenv("TERM");
    TerminalModes modes = terminalModes(term && std::string_view(term).starts_with("linux"));
    setup.enterModes = std::move(modes.enter);
    setup.leaveModes = std::move(modes.leave);
    return setup;
}

}  // namespace

TerminalConsole::TerminalConsole() : renderer_(colourModeFor(std::getenv("TERM"), std::getenv("COLORTERM"))) {
    unsent_.reserve(kHeldBytes);
    terminal_guard::install(setupFor(inFd_, outFd_));
    querySize();
    if (windowTooSmall()) askForFullSize();
}

TerminalConsole::~TerminalConsole() {
    flush();
    terminal_guard::uninstall();
}

void TerminalConsole::present() {
    // A search or a viewer's load reads no keys but presents at every
    // printing: a terminating signal ends either there.
    endIfTerminated();
    if (terminal_guard::takeRepaint()) {
        querySize();
        renderer_.forget();
        noticeCols_ = noticeRows_ = 0;
    }
    if (windowTooSmall()) {
        if (cols_ != noticeCols_ || rows_ != noticeRows_) queue(renderer_.tooSmallNotice(cols_, rows_));
        noticeCols_ = cols_;
        noticeRows_ = rows_;
        return;
    }
    noticeCols_ = noticeRows_ = 0;
    queue(renderer_.render(screen_, screen_.takeWrittenRows()));
}

bool TerminalConsole::keyWaiting() {
    endIfTerminated();
    if (terminal_guard::repaintPending()) present();
    if (!decoder_.hasKey()) pump(0);
    dropKeysPressedBlind();
    return decoder_.hasKey();
}

Key TerminalConsole::readKey() {
    present();
    for (;;) {
        endIfTerminated();
        if (terminal_guard::repaintPending()) present();
        dropKeysPressedBlind();
        if (auto key = decoder_.nextKey()) return *key;
        pump(decoder_.unfinished() ? decoder_.waitMs() : -1);
    }
}

// Most terminals open at 80 x 24. Those that allow window operations take
// xterm's request for a size; the notice stays up where it is refused. Keys
// typed meanwhile wait in the input; a signal cuts the wait short.
void TerminalConsole::askForFullSize() {
    send("\x1b[8;" + std::to_string(Screen::kRows) + ";" + std::to_string(Screen::kCols) + "t");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kSizeRequestWaitMs);
    for (;;) {
        if (terminal_guard::terminationSignal() != 0) return;
        if (terminal_guard::repaintPending()) {
            querySize();
            if (!windowTooSmall()) return;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return;
        pollfd wake = {terminal_guard::wakeFd(), POLLIN, 0};
        if (::poll(&wake, 1, static_cast<int>(left.count())) > 0) terminal_guard::drainWake();
    }
}

bool TerminalConsole::windowTooSmall() const { return cols_ < Screen::kCols || rows_ < Screen::kRows; }

// While the notice stands the user cannot see what a key would change or
// dismiss, so keys typed then do nothing, even once the window fits again.
void TerminalConsole::dropKeysPressedBlind() {
    if (!windowTooSmall()) return;
    while (decoder_.nextKey()) {
    }
}

void TerminalConsole::beep() {
    queue("\a");
    flush();
}

const volatile std::sig_atomic_t* TerminalConsole::stopFlag() const { return &terminal_guard::terminationFlag(); }

void TerminalConsole::endIfTerminated() const {
    if (int sig = terminal_guard::terminationSignal()) throw ConsoleEnded{128 + sig, sig};
    if (terminalGone_) throw ConsoleEnded{128 + SIGHUP, SIGHUP};
}

void TerminalConsole::pump(int timeoutMs) {
    if (timeoutMs != 0) flush();
    terminal_guard::finishInstall();
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {terminal_guard::wakeFd(), POLLIN, 0}};
    const int ready = ::poll(fds, 2, timeoutMs);
    if (ready > 0 && fds[1].revents != 0) terminal_guard::drainWake();
    if (ready > 0 && fds[0].revents != 0) {
        char buffer[4096];
        const ssize_t n = ::read(inFd_, buffer, sizeof buffer);
        if (n > 0) {
            decoder_.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            lastInput_ = std::chrono::steady_clock::now();
            idleToldMs_ = 0;
            return;
        }
        if (n == 0 || (errno != EINTR && errno != EAGAIN)) throw ConsoleEnded{128 + SIGHUP, SIGHUP};  // the terminal is gone
    }
    if (!decoder_.unfinished()) return;
    // The input has nothing waiting now, so no byte came since the last
    // read, however often a signal woke the wait: all that time counts, and
    // counted from one fixed point it never rounds away.
    const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastInput_);
    const int idleMs = static_cast<int>(std::clamp<long long>(idle.count(), 0, 1'000'000'000));
    int newMs = std::max(idleMs - idleToldMs_, 0);
    // Rounding must not leave the decoder a moment short of a wait that ran out.
    if (ready == 0 && timeoutMs > 0) newMs = std::max(newMs, decoder_.waitMs());
    idleToldMs_ += newMs;
    if (newMs > 0) decoder_.elapse(newMs);
}

void TerminalConsole::querySize() {
    winsize size{};
    if (::ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        cols_ = size.ws_col;
        rows_ = size.ws_row;
    }
}

// A search presents a frame at each printing, hundreds in a few
// milliseconds: each write to a terminal costs more than drawing the frame.
// The first frame after a quiet spell goes at once, and a long run of them
// at a steady rate.
void TerminalConsole::queue(std::string_view bytes) {
    if (unsent_.size() + bytes.size() > kHeldBytes) flush();
    unsent_ += bytes;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastWrite_ >= std::chrono::microseconds(kFrameIntervalUs)) flush();
}

void TerminalConsole::flush() {
    if (unsent_.empty()) return;
    send(unsent_);
    unsent_.clear();
    lastWrite_ = std::chrono::steady_clock::now();
}

// One write loop at a time. A hung-up terminal (EIO) just loses the output,
// the read that follows sees the hang-up; EPIPE (SIGPIPE is ignored) says
// the terminal is gone, which ends the program as a hang-up does.
void TerminalConsole::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(outFd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out = {outFd_, POLLOUT, 0};
            ::poll(&out, 1, 100);
        } else {
            if (n < 0 && errno == EPIPE) terminalGone_ = true;
            break;
        }
    }
    // The first frame is out before the rarer signals' handlers go in.
    terminal_guard::finishInstall();
}

}  // namespace dovudir
