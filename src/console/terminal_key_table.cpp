#include "console/terminal_key_table.h"

#include "console/keys.h"

namespace dovudir {
namespace {

// A PC key's scan code alone and with each modifier; 0 stands for the
// ordinary key Return. With several modifiers Alt wins over Ctrl, and Ctrl
// over Shift, as on the PC.
struct PcKey {
    int plain, shift, ctrl, alt;
};

constexpr PcKey kUp{72, 72, 141, 152};
constexpr PcKey kDown{80, 80, 145, 160};
constexpr PcKey kLeft{75, 75, 115, 155};
constexpr PcKey kRight{77, 77, 116, 157};
constexpr PcKey kHome{71, 71, 119, 151};
constexpr PcKey kEnd{79, 79, 117, 159};
constexpr PcKey kPageUp{73, 73, 132, 153};
constexpr PcKey kPageDown{81, 81, 118, 161};
constexpr PcKey kInsert{82, 82, 82, 82};
constexpr PcKey kDelete{83, 83, 83, 83};
constexpr PcKey functionKey(int n) { return {58 + n, 83 + n, 93 + n, 103 + n}; }  // F1-F10
constexpr PcKey kF1 = functionKey(1), kF2 = functionKey(2), kF3 = functionKey(3), kF4 = functionKey(4),
                kF5 = functionKey(5), kF6 = functionKey(6), kF7 = functionKey(7), kF8 = functionKey(8),
                kF9 = functionKey(9), kF10 = functionKey(10);
constexpr PcKey kF11{133, 135, 137, 139};
constexpr PcKey kF12{134, 136, 138, 140};
constexpr PcKey kShiftTab{15, 15, 15, 15};
constexpr PcKey kReturn{0, 0, 0, 0};

struct SequenceKey {
    std::string_view canonical;
    PcKey key;
    int modifiers = 0;  // held by the sequence itself
};

// xterm (normal and application cursor mode), the Linux console, rxvt,
// tmux and the VT220 function keys. rxvt's "$ ^ @" finals arrive here as
// "~" with Shift, Ctrl or both; xterm's modifier parameter arrives apart.
constexpr SequenceKey kSequences[] = {
    {"[A", kUp}, {"[B", kDown}, {"[C", kRight}, {"[D", kLeft},          // cursor keys, normal mode
    {"OA", kUp}, {"OB", kDown}, {"OC", kRight}, {"OD", kLeft},          // application mode
    {"[a", kUp, kShiftModifier}, {"[b", kDown, kShiftModifier},         // rxvt with Shift
    {"[c", kRight, kShiftModifier}, {"[d", kLeft, kShiftModifier},
    {"Oa", kUp, kCtrlModifier}, {"Ob", kDown, kCtrlModifier},           // rxvt with Ctrl
    {"Oc", kRight, kCtrlModifier}, {"Od", kLeft, kCtrlModifier},
    {"[H", kHome}, {"OH", kHome}, {"[1~", kHome}, {"[7~", kHome},       // Home
    {"[F", kEnd}, {"OF", kEnd}, {"[4~", kEnd}, {"[8~", kEnd},           // End
    {"[5~", kPageUp}, {"[6~", kPageDown},                               // PgUp, PgDn
    {"[2~", kInsert}, {"[3~", kDelete},                                 // Ins, Del
    {"OP", kF1}, {"OQ", kF2}, {"OR", kF3}, {"OS", kF4},                 // F1-F4, xterm and tmux
    {"[P", kF1}, {"[Q", kF2}, {"[R", kF3}, {"[S", kF4},                 // F1-F4 with a modifier
    {"[11~", kF1}, {"[12~", kF2}, {"[13~", kF3}, {"[14~", kF4},         // F1-F4, VT220 and rxvt
    {"[[A", kF1}, {"[[B", kF2}, {"[[C", kF3}, {"[[D", kF4}, {"[[E", kF5},  // F1-F5, Linux console
    {"[15~", kF5}, {"[17~", kF6}, {"[18~", kF7}, {"[19~", kF8},         // F5-F12, all of them
    {"[20~", kF9}, {"[21~", kF10}, {"[23~", kF11}, {"[24~", kF12},
    // Shift-F3 to Shift-F10 of rxvt and the Linux console, sent as F13-F20
    // (their Shift-F1 and Shift-F2 are the same bytes as F11 and F12).
    {"[25~", kF3, kShiftModifier}, {"[26~", kF4, kShiftModifier}, {"[28~", kF5, kShiftModifier},
    {"[29~", kF6, kShiftModifier}, {"[31~", kF7, kShiftModifier}, {"[32~", kF8, kShiftModifier},
    {"[33~", kF9, kShiftModifier}, {"[34~", kF10, kShiftModifier},
    {"[Z", kShiftTab},                                                  // Shift-Tab
    {"OM", kReturn},                                                    // keypad Enter, application keypad
};

// The keys a keyboard reports by their scan codes alone: the plain code,
// but for F11 and F12, whose keys came after the PC's codes were given out.
struct ScanKey {
    int scanCode;
    PcKey key;
};
constexpr ScanKey kScanKeys[] = {
    {72, kUp}, {80, kDown}, {75, kLeft}, {77, kRight}, {71, kHome}, {79, kEnd}, {73, kPageUp}, {81, kPageDown},
    {82, kInsert}, {83, kDelete}, {59, kF1}, {60, kF2}, {61, kF3}, {62, kF4}, {63, kF5}, {64, kF6}, {65, kF7},
    {66, kF8}, {67, kF9}, {68, kF10}, {87, kF11}, {88, kF12},
};

int scanCodeWith(const PcKey& key, int modifiers) {
    if (modifiers & (kAltModifier | kMetaModifier)) return key.alt;
    if (modifiers & kCtrlModifier) return key.ctrl;
    if (modifiers & kShiftModifier) return key.shift;
    return key.plain;
}

struct AltRow {
    std::string_view characters;
    int firstScanCode;  // of the row's first character; the others follow
};

// Alt with a letter gives the letter key's scan code, the keyboard row by
// row; Alt with the digits, minus and equals has a run of its own.
constexpr AltRow kAltRows[] = {
    {"qwertyuiop", 16},
    {"asdfghjkl", 30},
    {"zxcvbnm", 44},
    {"1234567890-=", 120},
};

}  // namespace

std::optional<Key> keyForSequence(std::string_view canonical, int modifiers) {
    for (const SequenceKey& row : kSequences) {
        if (row.canonical != canonical) continue;
        const int scanCode = scanCodeWith(row.key, row.modifiers | modifiers);
        if (scanCode == 0) return keys::enter;
        return keys::extended(scanCode);
    }
    return std::nullopt;
}

std::optional<Key> keyForScanCode(int scanCode, int modifiers) {
    for (const ScanKey& row : kScanKeys)
        if (row.scanCode == scanCode) return keys::extended(scanCodeWith(row.key, modifiers));
    return std::nullopt;
}

std::optional<Key> keyForAltCharacter(char typed) {
    // Alt with Shift and a letter is the same PC key as Alt and the letter.
    if (typed >= 'A' && typed <= 'Z') typed = static_cast<char>(typed - 'A' + 'a');
    for (const AltRow& row : kAltRows) {
        const std::size_t at = row.characters.find(typed);
        if (at != std::string_view::npos) return keys::extended(row.firstScanCode + static_cast<int>(at));
    }
    return std::nullopt;
}

}  // namespace dovudir
