#pragma once
// Every terminal's form of a special key, reduced to one canonical spelling
// and looked up in one table: a new terminal variant is one more row.

#include <optional>
#include <string_view>

#include "console/keys.h"

namespace dovudir {

// Modifier bits as xterm counts them; its modifier parameter is 1 + these.
enum KeyModifier : int { kShiftModifier = 1, kAltModifier = 2, kCtrlModifier = 4, kMetaModifier = 8 };

// The key of a canonical sequence: "[" or "O" followed by the final byte
// ("[A", "OP", "[[A"), or "[" + first parameter + "~" ("[5~"), held with the
// modifiers the sequence carried. nullopt for a sequence the program has no
// key for.
std::optional<Key> keyForSequence(std::string_view canonical, int modifiers = 0);

// The key of a PC key a keyboard reports by its scan code (as the Windows
// console does), held with the modifiers; nullopt for a scan code of no key
// the program knows, or of a key that types a character.
std::optional<Key> keyForScanCode(int scanCode, int modifiers = 0);

// The key of Alt with a typed character (ESC and the character); nullopt for
// a character whose Alt form has no PC key.
std::optional<Key> keyForAltCharacter(char typed);

}  // namespace dovudir
