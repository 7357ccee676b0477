#pragma once
// The console on the user's terminal: the screen shown with colours and
// code page 865 glyphs, keys decoded from what the terminal sends, BEL for
// the speaker. Only one can exist at a time; it leaves the terminal as it
// found it on every way out.

#include <chrono>
#include <cstddef>
#include <string>
#include <unistd.h>

#include "console/console.h"
#include "console/frame_renderer.h"
#include "console/key_decoder.h"

namespace dovudir {

class TerminalConsole : public Console {
public:
    // Takes over the terminal the program was given: keys from standard
    // input, the screen on standard output, whatever the controlling terminal
    // is. Throws std::runtime_error when they are not a terminal.
    TerminalConsole();
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    // Ends the program as readKey does when a terminating signal has come.
    void present() override;
    bool keyWaiting() override;
    // A terminating signal (Ctrl-C, SIGTERM, a hang-up) while the program
    // waits for a key ends it by throwing ConsoleEnded with that signal, so
    // the normal way out saves the form and restores the terminal.
    Key readKey() override;
    void beep() override;
    const volatile std::sig_atomic_t* stopFlag() const override;

private:
    void endIfTerminated() const;
    bool windowTooSmall() const;
    // Asks the terminal once for 80 x 25 and waits up to kSizeRequestWaitMs
    // for the window to grow.
    void askForFullSize();
    static constexpr int kSizeRequestWaitMs = 300;
    void dropKeysPressedBlind();
    // Waits at most timeoutMs (-1: for ever) for input or a signal, and
    // passes what came, or the time waited for nothing, to the decoder.
    void pump(int timeoutMs);
    void querySize();
    // Frames go out together at most once a kFrameIntervalUs, or once
    // kHeldBytes are waiting; what is waiting goes before any wait for
    // input, a beep or the way out.
    void queue(std::string_view bytes);
    void flush();
    static constexpr int kFrameIntervalUs = 1'000'000 / 60;
    static constexpr std::size_t kHeldBytes = 16 * 1024;
    void send(std::string_view bytes);

    const int inFd_ = STDIN_FILENO;
    const int outFd_ = STDOUT_FILENO;
    FrameRenderer renderer_;
    KeyDecoder decoder_;
    int cols_ = Screen::kCols, rows_ = Screen::kRows;
    int noticeCols_ = 0, noticeRows_ = 0;  // the size the notice on screen names
    // When the last bytes came, and how much of the quiet since then the
    // decoder has been told of.
    std::chrono::steady_clock::time_point lastInput_ = std::chrono::steady_clock::now();
    int idleToldMs_ = 0;
    bool terminalGone_ = false;  // a write found the terminal gone
    std::string unsent_;         // frames shown but not yet written
    std::chrono::steady_clock::time_point lastWrite_{};
};

}  // namespace dovudir
