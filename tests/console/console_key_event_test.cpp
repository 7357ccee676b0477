/*
 * Checks which key keyOfConsoleEvent makes of a console key event, or that it makes none. Small
 * helpers build the events: pressed gives the scan code and character, and the with functions each
 * add one more property. One table covers presses, and a second test covers keys being let go.
 */
#include "console/console_key_event.h"

#include <gtest/gtest.h>

namespace dovudir {
namespace {

ConsoleKeyEvent pressed(int scanCode, char16_t character = 0) {
    ConsoleKeyEvent event;
    event.scanCode = scanCode;
    event.character = character;
    return event;
}
// The with helpers change their own copy and return it, so they nest: withCtrl(withAlt(pressed(3,
// u'@'))) is AltGr with its character.
ConsoleKeyEvent withAlt(ConsoleKeyEvent event) {
    event.alt = true;
    return event;
}
ConsoleKeyEvent withCtrl(ConsoleKeyEvent event) {
    event.ctrl = true;
    return event;
}
ConsoleKeyEvent withShift(ConsoleKeyEvent event) {
    event.shift = true;
    return event;
}

ConsoleKeyEvent withVirtualKey(ConsoleKeyEvent event, int virtualKey) {
    event.virtualKey = virtualKey;
    return event;
}

// Several rows differ in one property only. Scan code 72 is Up without a character but types 8
// with one, and scan code 80 gives another key once Alt is held. A change to the order in which
// character, modifiers and scan code are looked at shows up here.
TEST(ConsoleKeyEvent, EachEventGivesThePcKey) {
    struct Case {
        const char* name;
        ConsoleKeyEvent event;
        std::optional<Key> key;
    } cases[] = {
        {"Down by its scan code", pressed(80), keys::down},
        {"Up", pressed(72), keys::up},
        {"Home", pressed(71), keys::home},
        {"Ins", pressed(82), keys::insert},
        {"Del", pressed(83), keys::del},
        {"F1", pressed(59), keys::f1},
        {"F3", pressed(61), keys::f3},
        {"F11, whose key came after the PC's codes", pressed(87), keys::extended(133)},
        {"Ctrl-Up", withCtrl(pressed(72)), keys::extended(141)},
        {"Alt-Down", withAlt(pressed(80)), keys::extended(160)},
        {"Alt-I by the key's scan code", withAlt(pressed(23, u'i')), keys::altI},
        {"Alt-S", withAlt(pressed(31, u's')), keys::altS},
        {"Alt-S with Shift", withShift(withAlt(pressed(31, u'S'))), keys::altS},
        {"Alt-1, the digit row's own run", withAlt(pressed(2, u'1')), keys::extended(120)},
        {"Shift-Tab", withShift(pressed(15, u'\t')), keys::shiftTab},
        {"Tab", pressed(15, u'\t'), keys::tab},
        {"Return", pressed(28, u'\r'), keys::enter},
        {"Esc", pressed(1, u'\x1b'), keys::esc},
        {"Esc without its character, as wine gives it", withVirtualKey(pressed(1), 27), keys::esc},
        {"Backspace", pressed(14, u'\b'), keys::backspace},
        {"a letter", pressed(30, u'a'), keys::character('a')},
        {"ø as code page 865 has it", pressed(39, u'ø'), keys::character('\x9b')},
        {"§", pressed(41, u'§'), keys::character('\x15')},
        {"AltGr (Ctrl and Alt) types its character", withCtrl(withAlt(pressed(3, u'@'))), keys::character('@')},
        {"the keypad's 8 with Num Lock types 8", pressed(72, u'8'), keys::character('8')},
        {"a character outside code page 865", pressed(18, u'\u20AC'), std::nullopt},
        {"Alt alone", withAlt(pressed(56)), std::nullopt},
        {"Shift alone", withShift(pressed(42)), std::nullopt},
        {"Alt with a key of no Alt code", withAlt(pressed(53, u'-')), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keyOfConsoleEvent(c.event), c.key);
    }
}

TEST(ConsoleKeyEvent, OnlyAPressCountsButAnAltCodeComesAsAltIsLetGo) {
    // Down would give a key if pressed, as the table above shows, so only the release can make the
    // result empty.
    ConsoleKeyEvent released = pressed(80);
    released.down = false;
    EXPECT_EQ(keyOfConsoleEvent(released), std::nullopt);

    // Windows delivers a character typed as an Alt code with the release of Alt, whose virtual key
    // is 18. Here 248 is U+00F8, ø, which code page 865 has at 0x9B.
    ConsoleKeyEvent altUp = pressed(56, u'ø');  // Alt+0248 on the keypad
    altUp.down = false;
    altUp.virtualKey = 18;
    EXPECT_EQ(keyOfConsoleEvent(altUp), keys::character('\x9b'));
}

}  // namespace
}  // namespace dovudir
