#pragma once
// Keeps the terminal safe while the program has it in raw mode: whatever
// way the process leaves (return, exit, uncaught exception, a fatal or a
// terminating signal, Ctrl-Z), the terminal is put back as it was found.
//
// Signal handlers can only reach static storage, so the restore data lives
// here, for the one terminal that can be set up at a time.

#include <csignal>
#include <string>
#include <termios.h>

namespace dovudir::terminal_guard {

struct Setup {
    int inFd = -1;           // the terminal keys come from; its modes are set
    int outFd = -1;          // the terminal drawn on
    termios saved{};         // as found
    termios raw{};           // as the program wants it
    std::string enterModes;  // sent after raw mode is on
    std::string leaveModes;  // undoes enterModes, in reverse order
};

// Installs the handlers and enters the program's terminal state. Throws
// std::runtime_error when a terminal is set up already or the set-up fails.
void install(const Setup& setup);
// Installs the handlers of the signals that end the process without its
// asking (SIGQUIT, SIGUSR1, the real-time ones ...), once the first frame is
// out: until then they are held. Later calls do nothing.
void finishInstall();
// Leaves the terminal as it was found (once) and puts the previous signal
// handlers back.
void uninstall();

// The read end of the pipe the handlers write to, to wake a waiting poll.
int wakeFd();
// Empties the wake pipe.
void drainWake();
// The terminating signal that arrived (SIGINT, SIGTERM, SIGHUP), or 0.
int terminationSignal();
// The same as the handlers set it, for work that looks at it now and then
// without a call (the loader, between lines).
const volatile std::sig_atomic_t& terminationFlag();
// True once after a window size change or a resume: the picture must be
// drawn again from nothing.
bool takeRepaint();
bool repaintPending();

}  // namespace dovudir::terminal_guard
