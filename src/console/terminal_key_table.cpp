#include "console/terminal_key_table.h"

#include "console/keys.h"

namespace dovudir {
namespace {

struct SequenceKey {
    std::string_view canonical;
    int scanCode;  // 0: the ordinary key Return
};

// xterm (normal and application cursor mode), the Linux console, rxvt and
// the VT220 function keys. rxvt's "$ ^ @" finals arrive here as "~".
constexpr SequenceKey kSequences[] = {
    {"[A", 72}, {"[B", 80}, {"[C", 77}, {"[D", 75},       // cursor keys, normal mode
    {"OA", 72}, {"OB", 80}, {"OC", 77}, {"OD", 75},       // application mode
    {"[a", 72}, {"[b", 80}, {"[c", 77}, {"[d", 75},       // rxvt with Shift
    {"Oa", 72}, {"Ob", 80}, {"Oc", 77}, {"Od", 75},       // rxvt with Ctrl
    {"[H", 71}, {"OH", 71}, {"[1~", 71}, {"[7~", 71},     // Home
    {"[F", 79}, {"OF", 79}, {"[4~", 79}, {"[8~", 79},     // End
    {"[5~", 73}, {"[6~", 81},                             // PgUp, PgDn
    {"[2~", 82}, {"[3~", 83},                             // Ins, Del
    {"OP", 59}, {"OQ", 60}, {"OR", 61},                   // F1-F3, xterm
    {"[P", 59}, {"[Q", 60}, {"[R", 61},                   // F1-F3 with a modifier
    {"[11~", 59}, {"[12~", 60}, {"[13~", 61},             // F1-F3, VT220 and rxvt
    {"[[A", 59}, {"[[B", 60}, {"[[C", 61},                // F1-F3, Linux console
    {"[Z", 15},                                           // Shift-Tab
    {"OM", 0},                                            // keypad Enter, application keypad
};

}  // namespace

std::optional<std::string> keyForSequence(std::string_view canonical) {
    for (const SequenceKey& row : kSequences) {
        if (row.canonical != canonical) continue;
        if (row.scanCode == 0) return keys::enter;
        return keys::extended(row.scanCode);
    }
    return std::nullopt;
}

}  // namespace dovudir
