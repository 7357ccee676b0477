#pragma once
// Typed text into the form's current field, as the key loop applies it.

namespace dovudir {

class Console;
struct ProgramState;

// Stores the key loop's editBuffer in the field under the cursor by that
// field's rule, sounds a beep on a refusal and keeps the printing range in
// order; leaves in editBuffer what the next key extends (empty when nothing
// stays pending). The console takes the beep and the value's colours.
void applyFieldEntry(ProgramState& state, Console& console);

}  // namespace dovudir
