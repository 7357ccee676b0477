#pragma once
// The rules that shape what is typed into the form's current field.

namespace dovudir {

struct ProgramState;

// Cleans the key loop's editBuffer by the rule of the cursor's row, stores it
// in the current field and keeps the printing range in order; leaves in
// editBuffer what the next key extends (empty when nothing stays pending).
void applyFieldEntry(ProgramState& state);

}  // namespace dovudir
