#include "console/console_key_event.h"

#include "console/terminal_key_table.h"
#include "text/cp865.h"

namespace dovudir {
namespace {

constexpr int kAltVirtualKey = 18;
constexpr int kTabScanCode = 15;

// Alt with a key of a letter row is the PC's extended key of that key's own
// scan code; Alt with the digit row (1 to =) has a run of its own from 120.
struct AltRun {
    int firstScanCode, lastScanCode, firstPcCode;
};
constexpr AltRun kAltRuns[] = {{16, 25, 16}, {30, 38, 30}, {44, 50, 44}, {2, 13, 120}};

// The keys that type a control character, by their virtual-key numbers:
// not every console gives the character with them (wine gives Esc none).
struct ControlKey {
    int virtualKey;
    Key key;
};
constexpr ControlKey kControlKeys[] = {{27, keys::esc}, {13, keys::enter}, {8, keys::backspace}, {9, keys::tab}};

std::optional<Key> characterKey(char16_t character) {
    const int byte = cp865ByteOf(character);
    if (byte < 0) return std::nullopt;
    return keys::character(static_cast<char>(byte));
}

}  // namespace

std::optional<Key> keyOfConsoleEvent(const ConsoleKeyEvent& event) {
    // A character made by Alt and the keypad's digits comes as Alt is let go.
    if (!event.down) {
        if (event.virtualKey == kAltVirtualKey && event.character != 0) return characterKey(event.character);
        return std::nullopt;
    }
    if (event.alt && !event.ctrl) {
        for (const AltRun& run : kAltRuns)
            if (event.scanCode >= run.firstScanCode && event.scanCode <= run.lastScanCode)
                return keys::extended(run.firstPcCode + event.scanCode - run.firstScanCode);
        return keyForScanCode(event.scanCode, kAltModifier);
    }
    if (event.shift && event.scanCode == kTabScanCode) return keys::shiftTab;
    // The keypad's digits type characters while Num Lock is on, with the
    // scan codes of the cursor keys.
    if (event.character != 0) return characterKey(event.character);
    for (const ControlKey& control : kControlKeys)
        if (control.virtualKey == event.virtualKey) return control.key;
    return keyForScanCode(event.scanCode, (event.ctrl ? kCtrlModifier : 0) | (event.shift ? kShiftModifier : 0));
}

}  // namespace dovudir
