#pragma once
// Keys from the key events of a console that reports each key press with
// its PC scan code, the character it types and the modifiers held (the
// Windows console). Pure, so that every row can be tested anywhere.

#include <optional>

#include "console/keys.h"

namespace dovudir {

struct ConsoleKeyEvent {
    bool down = true;
    int scanCode = 0;
    int virtualKey = 0;      // the system's own key number; 18 is Alt
    char16_t character = 0;  // UTF-16 unit typed, 0 for none
    bool alt = false, ctrl = false, shift = false;
};

// The program's key for one event, nullopt for none (a release, a modifier
// alone, a character outside code page 865). A character typed is that
// character, also with Ctrl and Alt together (AltGr on most keyboards);
// Alt with a letter or digit key is the PC's extended Alt key, by the scan
// code of the key pressed whatever the layout; keys without a character by
// their scan codes and modifiers, as the PC's.
std::optional<Key> keyOfConsoleEvent(const ConsoleKeyEvent& event);

}  // namespace dovudir
