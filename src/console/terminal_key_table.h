#pragma once
// Every terminal's form of a special key, reduced to one canonical spelling
// and looked up in one table: a new terminal variant is one more row.

#include <optional>
#include <string>
#include <string_view>

namespace dovudir {

// The key of a canonical sequence: "[" or "O" followed by the final byte
// ("[A", "OP", "[[A"), or "[" + first parameter + "~" ("[5~"); modifiers are
// already dropped. nullopt for a sequence the program has no key for.
std::optional<std::string> keyForSequence(std::string_view canonical);

}  // namespace dovudir
