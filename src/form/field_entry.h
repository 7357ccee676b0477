#pragma once
// Typed text into the form's current field, as the key loop applies it.

#include <optional>

#include "search/value_catalogue.h"

namespace dovudir {

struct ProgramState;

// What an entry asks of whoever shows the form.
struct FieldEntryOutcome {
    bool refused = false;                 // a beep
    std::optional<ValueColours> colours;  // a value was entered: its colours
};

// Stores the key loop's editBuffer in the field under the cursor by that
// field's rule and keeps the printing range in order; leaves in editBuffer
// what the next key extends (empty when nothing stays pending).
FieldEntryOutcome applyFieldEntry(ProgramState& state);

}  // namespace dovudir
