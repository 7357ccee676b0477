#pragma once
// The viewer's T key: a printing typed in the title bar.

#include <optional>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

struct ProgramState;

// The printing text a typed entry stands for, or nullopt when the entry is
// refused: its number, or that of the printing text it stands for, is below
// 1 or above the value's last printing.
std::optional<Text> typedPrinting(std::string_view value, std::string_view typed, std::string_view lastPrinting);

// Chooses the printing with form.printingFrom, snapped to the first of a
// joint printing, and the sheet it starts on. False when the text is
// refused; nothing changes then.
bool choosePrinting(ProgramState& state, std::string_view typed);

// Reads a printing at the prompt and chooses it. False after a refusal,
// which beeps and erases the prompt without redrawing the title.
bool enterPrinting(ProgramState& state);

}  // namespace dovudir
