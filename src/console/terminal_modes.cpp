#include "console/terminal_modes.h"

#include <iterator>
#include <string_view>

namespace dovudir {
namespace {

// Each change to the terminal with its inverse; leaving undoes them in
// reverse order. The empty ones are changed by the frames while running.
struct ModeChange {
    std::string_view set, undo;
};
constexpr ModeChange kAlternateScreen = {"\x1b[?1049h", "\x1b[?1049l"};
constexpr ModeChange kClearedScreen = {"\x1b[0m\x1b[2J", "\x1b[0m\x1b[2J\x1b[H"};
constexpr ModeChange kModeChanges[] = {
    {"", "\x1b[?25h"},                // the cursor, hidden by frames
    {"\x1b[?7l", "\x1b[?7h"},         // no autowrap: the bottom-right cell must not scroll
    {"", "\x1b[0 q"},                 // the cursor shape
    // The user's own settings of the two modes below are saved (XTSAVE) and
    // put back (XTRESTORE); a terminal without those is left with both off.
    {"\x1b[?1036;2004s", "\x1b[?1036;2004r"},
    {"\x1b[?1036h", "\x1b[?1036l"},   // xterm: Alt + letter as ESC + letter
    {"\x1b[?2004h", "\x1b[?2004l"},   // bracketed paste
    {"", "\x1b[0m"},                  // colours
    {"", "\x1b[?2026l"},              // a frame cut off by a signal
};

}  // namespace

TerminalModes terminalModes(bool linuxConsole) {
    const ModeChange screen = linuxConsole ? kClearedScreen : kAlternateScreen;
    TerminalModes modes;
    modes.enter = screen.set;
    for (const ModeChange& change : kModeChanges) modes.enter += change.set;
    for (auto it = std::rbegin(kModeChanges); it != std::rend(kModeChanges); ++it) modes.leave += it->undo;
    modes.leave += screen.undo;
    return modes;
}

}  // namespace dovudir
