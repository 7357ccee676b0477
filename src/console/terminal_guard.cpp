#include "console/terminal_guard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace dovudir::terminal_guard {
namespace {

constexpr std::size_t kMaxModes = 256;
// Ended through the program's own way out, which saves the form.
constexpr int kTerminationSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Every other signal whose default action ends the process: the terminal is
// given back, then the signal does what it would have done.
constexpr int kOtherEndingSignals[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                                       SIGXCPU, SIGIO,
#ifdef SIGPWR  // Linux's own
                                       SIGPWR,
#endif
#ifdef SIGSTKFLT
                                       SIGSTKFLT,
#endif
};
// Ignored while the terminal is held: a write they would stop fails with
// EPIPE or EFBIG instead, and is handled where it happens (a terminal gone,
// a save that failed).
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};
constexpr int kFatalFlags = static_cast<int>(SA_RESETHAND | SA_ONSTACK);
constexpr int kOtherSignals[] = {SIGWINCH, SIGTSTP, SIGCONT, SIGPIPE, SIGXFSZ};

// Everything the handlers touch: plain data, written before they are
// installed, read with async-signal-safe calls only.
struct Storage {
    int inFd = -1, outFd = -1;
    termios saved{};
    termios raw{};
    char enter[kMaxModes]{};
    std::size_t enterLength = 0;
    char leave[kMaxModes]{};
    std::size_t leaveLength = 0;
    int wakeRead = -1, wakeWrite = -1;
    struct sigaction previous[NSIG]{};
    stack_t previousStack{};
    std::terminate_handler previousTerminate = nullptr;
    sigset_t maskBefore{};         // the signal mask as found
    bool otherEndingInstalled = false;
};
Storage storage;
std::atomic<bool> installed{false};
std::atomic<bool> active{false};  // the terminal is in the program's state
volatile std::sig_atomic_t pendingTermination = 0;
volatile std::sig_atomic_t pendingRepaint = 0;
volatile std::sig_atomic_t suspending = 0;
alignas(16) char alternateStack[64 * 1024];  // a crash from stack overflow still restores

void writeAll(const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(storage.outFd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a hung-up terminal cannot be restored anyway
        data += n;
        length -= static_cast<std::size_t>(n);
    }
}

void leaveTerminal() {
    writeAll(storage.leave, storage.leaveLength);
    ::tcsetattr(storage.inFd, TCSAFLUSH, &storage.saved);
}

void enterTerminal() {
    ::tcsetattr(storage.inFd, TCSAFLUSH, &storage.raw);
    writeAll(storage.enter, storage.enterLength);
}

void restoreOnce() {
    if (active.exchange(false)) leaveTerminal();
}

void wake() {
    const char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(storage.wakeWrite, &byte, 1);
}

// Sets the handler and, where `previous` is given, keeps the action it
// replaces in the same call.
void setHandler(int sig, void (*handler)(int), int flags, struct sigaction* previous = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, previous);
}

// The program leaves through its normal path at the next frame it shows or
// key it waits for; a second signal means it did not get there, so it goes
// at once.
void onTermination(int sig) {
    const int savedErrno = errno;
    if (pendingTermination != 0) {
        restoreOnce();
        setHandler(sig, SIG_DFL, 0);
        ::raise(sig);
    }
    pendingTermination = sig;
    wake();
    errno = savedErrno;
}

void onFatal(int sig) {
    restoreOnce();
    ::raise(sig);  // the handler was reset: this ends the process
}

// Signals the user's environment ignored stay ignored.
bool ignoredAtStart(int sig) { return storage.previous[sig].sa_handler == SIG_IGN; }

template <class Each>
void forEachOtherEndingSignal(Each each) {
    for (int sig : kOtherEndingSignals) each(sig);
#ifdef SIGRTMIN  // not on macOS
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
#endif
}

// Neither end blocks or is inherited by a child.
bool makeWakePipe(int fds[2]) {
#if DOVUDIR_HAVE_PIPE2
    return ::pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0;
#else
    if (::pipe(fds) != 0) return false;
    for (int i = 0; i < 2; ++i) {
        if (::fcntl(fds[i], F_SETFD, FD_CLOEXEC) != 0 || ::fcntl(fds[i], F_SETFL, O_NONBLOCK) != 0) {
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
    }
    return true;
#endif
}

void onResize(int) {
    const int savedErrno = errno;
    pendingRepaint = 1;
    wake();
    errno = savedErrno;
}

// Ctrl-Z: give the terminal back, stop, and take it again after `fg`.
void onSuspend(int) {
    const int savedErrno = errno;
    suspending = 1;
    if (active) leaveTerminal();
    setHandler(SIGTSTP, SIG_DFL, 0);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    ::raise(SIGTSTP);  // stopped here until continued
    setHandler(SIGTSTP, onSuspend, SA_RESTART);
    if (active) enterTerminal();
    suspending = 0;
    pendingRepaint = 1;
    wake();
    errno = savedErrno;
}

// After a SIGSTOP nobody could catch, the shell may have reset the terminal.
void onContinue(int) {
    const int savedErrno = errno;
    if (!suspending) {
        if (active) enterTerminal();
        pendingRepaint = 1;
        wake();
    }
    errno = savedErrno;
}

void onTerminate() {
    restoreOnce();
    std::abort();
}

void onExit() { restoreOnce(); }

void copyModes(const std::string& modes, char* target, std::size_t& length) {
    if (modes.size() > kMaxModes) throw std::runtime_error("terminal mode string too long");
    std::memcpy(target, modes.data(), modes.size());
    length = modes.size();
}

}  // namespace

void install(const Setup& setup) {
    if (installed.exchange(true)) throw std::runtime_error("a terminal is set up already");
    storage.inFd = setup.inFd;
    storage.outFd = setup.outFd;
    storage.saved = setup.saved;
    storage.raw = setup.raw;
    copyModes(setup.enterModes, storage.enter, storage.enterLength);
    copyModes(setup.leaveModes, storage.leave, storage.leaveLength);
    int pipeFds[2];
    if (!makeWakePipe(pipeFds)) {
        installed = false;
        throw std::runtime_error("cannot create the wake pipe");
    }
    storage.wakeRead = pipeFds[0];
    storage.wakeWrite = pipeFds[1];
    pendingTermination = 0;
    pendingRepaint = 0;

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, &storage.previousStack);
    // Each handler is set in the call that fetches the action it replaces.
    for (int sig : kTerminationSignals) setHandler(sig, onTermination, SA_RESTART, &storage.previous[sig]);
    for (int sig : kFatalSignals) setHandler(sig, onFatal, kFatalFlags, &storage.previous[sig]);
    // The other ending signals get their handlers once the first frame is
    // out (finishInstall); one that comes before waits until then.
    sigset_t otherEnding;
    sigemptyset(&otherEnding);
    forEachOtherEndingSignal([&otherEnding](int sig) { sigaddset(&otherEnding, sig); });
    ::sigprocmask(SIG_BLOCK, &otherEnding, &storage.maskBefore);
    storage.otherEndingInstalled = false;
    for (int sig : kIgnoredSignals) setHandler(sig, SIG_IGN, 0, &storage.previous[sig]);
    setHandler(SIGWINCH, onResize, SA_RESTART, &storage.previous[SIGWINCH]);
    setHandler(SIGTSTP, onSuspend, SA_RESTART, &storage.previous[SIGTSTP]);
    setHandler(SIGCONT, onContinue, SA_RESTART, &storage.previous[SIGCONT]);
    storage.previousTerminate = std::set_terminate(onTerminate);
    static const bool atExitRegistered = std::atexit(onExit) == 0;
    (void)atExitRegistered;

    active = true;
    enterTerminal();
}

void finishInstall() {
    if (!installed || storage.otherEndingInstalled) return;
    storage.otherEndingInstalled = true;
    // An ignored one is given its SIG_IGN back at once. Every signal is held
    // meanwhile, and one that came in between is dropped with that SIG_IGN,
    // as it would have been.
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, nullptr);
    forEachOtherEndingSignal([](int sig) {
        setHandler(sig, onFatal, kFatalFlags, &storage.previous[sig]);
        if (ignoredAtStart(sig)) ::sigaction(sig, &storage.previous[sig], nullptr);
    });
    ::sigprocmask(SIG_SETMASK, &storage.maskBefore, nullptr);
}

void uninstall() {
    if (!installed) return;
    restoreOnce();
    for (int sig : kTerminationSignals) ::sigaction(sig, &storage.previous[sig], nullptr);
    for (int sig : kFatalSignals) ::sigaction(sig, &storage.previous[sig], nullptr);
    for (int sig : kOtherSignals) ::sigaction(sig, &storage.previous[sig], nullptr);
    if (storage.otherEndingInstalled)
        forEachOtherEndingSignal([](int sig) { ::sigaction(sig, &storage.previous[sig], nullptr); });
    std::set_terminate(storage.previousTerminate);
    ::sigaltstack(&storage.previousStack, nullptr);
    ::close(storage.wakeRead);
    ::close(storage.wakeWrite);
    storage.wakeRead = storage.wakeWrite = -1;
    installed = false;
    // Held still when no frame went out: one that came now does what it
    // would have done, the terminal given back already.
    ::sigprocmask(SIG_SETMASK, &storage.maskBefore, nullptr);
}

int wakeFd() { return storage.wakeRead; }

void drainWake() {
    char buffer[64];
    while (::read(storage.wakeRead, buffer, sizeof buffer) > 0) {
    }
}

int terminationSignal() { return pendingTermination; }

const volatile std::sig_atomic_t& terminationFlag() { return pendingTermination; }

bool takeRepaint() {
    if (!pendingRepaint) return false;
    pendingRepaint = 0;
    return true;
}

bool repaintPending() { return pendingRepaint != 0; }

}  // namespace dovudir::terminal_guard
