#pragma once
// The viewer's T key: a printing typed in the title bar.

#include <optional>
#include <string_view>

#include "schema/schema_parts.h"
#include "text/cp865.h"

namespace dovudir {

// The printing text a typed entry stands for, or nullopt when the entry is
// refused: its number, or that of the printing text it stands for, is below
// 1 or above the value's last printing.
std::optional<Text> typedPrinting(std::string_view value, std::string_view typed, std::string_view lastPrinting);

// Chooses the printing with form.printingFrom, snapped to the first of a
// joint printing, and the sheet it starts on. False when the text is
// refused; nothing changes then.
bool choosePrinting(const SchemaParts& parts, std::string_view lastPrinting, std::string_view typed);

}  // namespace dovudir
