#pragma once
// The console on the Windows console: the screen shown as cells of its own
// screen buffer, the palette as the console's colour table, keys from key
// events by their scan codes, a beep for the speaker. Only one can exist at
// a time; the user's screen buffer, colours and input modes come back on
// every way out.

#include <array>
#include <deque>

#include "console/console.h"
#include "console/console_cells.h"

namespace dovudir {

// The exit status Windows gives a program that Ctrl-C ended.
inline constexpr int kControlCExitStatus = static_cast<int>(0xC000013Au);

class WindowsConsole : public Console {
public:
    // Takes over the console the program was started in. Throws
    // std::runtime_error when standard input is not one.
    WindowsConsole();
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    // Ctrl-C, Ctrl-Break or a closed window end the program from here and
    // from readKey by throwing ConsoleEnded, so the normal way out saves
    // the form and gives the console back.
    void present() override;
    bool keyWaiting() override;
    Key readKey() override;
    void beep() override;
    const volatile std::sig_atomic_t* stopFlag() const override;

private:
    void endIfTerminated() const;
    bool windowTooSmall() const;
    void dropKeysPressedBlind();
    // Waits at most timeoutMs (-1: for ever) for input or a control event
    // and queues the keys that came.
    void pump(int timeoutMs);
    void querySize();
    void showPicture();
    void showNotice();

    void* input_ = nullptr;   // HANDLE
    void* buffer_ = nullptr;  // HANDLE: the screen buffer of our own
    ConsoleFrame frame_;
    std::array<int, 16> shownPalette_{};
    bool paletteShown_ = false;
    int shownCursorRow_ = 0, shownCursorCol_ = 0, shownCursorSize_ = 0;
    int shownCursorVisible_ = -1;
    std::deque<Key> keys_;
    bool resized_ = false;
    int cols_ = Screen::kCols, rows_ = Screen::kRows;
    int noticeCols_ = 0, noticeRows_ = 0;  // the size the notice on screen names
};

}  // namespace dovudir
