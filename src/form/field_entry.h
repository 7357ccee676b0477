#pragma once
// The rules that shape what is typed into the form's current field.

#include "text/cp865.h"

namespace dovudir {

struct ProgramState;
struct SearchForm;

// The text field that fieldCode (10 x cursorRow + cursorCol) names: 12 value,
// 22 printingFrom, 23 printingTo, 51-53 frameOrientation, 61-63 frameType,
// 71-73 ovalType, 81-83 ofCode of the stamp in the last digit; nullptr for
// the Pos row and every other code.
Text* formField(SearchForm& form, int fieldCode);

// Cleans the key loop's editBuffer by the rule of the cursor's row, stores it
// in the current field and keeps the printing range in order; leaves in
// editBuffer what the next key extends (empty when nothing stays pending).
void applyFieldEntry(ProgramState& state);

}  // namespace dovudir
