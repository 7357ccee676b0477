#pragma once
// The console every screen of the program talks to: a text screen to draw
// into, a keyboard and a speaker. TerminalConsole is the real one.

#include <csignal>
#include <string>

#include "console/keys.h"
#include "console/screen.h"

namespace dovudir {

// Thrown by a console that can go on no longer (its terminal is gone, or a
// terminating signal came): the program ends with this exit status, or, once
// the terminal is given back, by the signal itself.
struct ConsoleEnded {
    int status = 0;
    int signal = 0;  // 0: none
};

class Console {
public:
    virtual ~Console() = default;

    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    // Shows the screen as it is now.
    virtual void present() = 0;
    // True when a key can be read without waiting.
    virtual bool keyWaiting() = 0;
    // Presents the screen, then waits for one key.
    virtual Key readKey() = 0;
    // A short beep.
    virtual void beep() = 0;
    // The flag the console's way of ending sets (a terminating signal,
    // Ctrl-C), for work that looks at it now and then between calls (the
    // loader, between lines); null where nothing sets one.
    virtual const volatile std::sig_atomic_t* stopFlag() const { return nullptr; }

    // Line editor at the write position: typed characters are echoed there,
    // Backspace and Left take back the last one, Esc empties the line, Return
    // ends it. At most 255 characters.
    Text readLine();

protected:
    Screen screen_;
};

}  // namespace dovudir
