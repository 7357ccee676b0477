#pragma once
// Typed text into the form's fields, as the key loop applies it.

#include <optional>
#include <string_view>

#include "datafile/loader_state.h"
#include "form/form_field.h"
#include "search/value_catalogue.h"
#include "state/result_state.h"
#include "state/search_form.h"

namespace dovudir {

// What an entry reads and writes: the form, the cursor with its edit
// buffer, the catalogue's results for the value, and the loader's label of
// the printing last read, which a new value makes stale.
struct FieldEntryParts {
    SearchForm& form;
    FormCursor& cursor;
    CatalogueState& catalogue;
    LoaderState& loader;
};

// What an entry asks of whoever shows the form.
struct FieldEntryOutcome {
    bool refused = false;                 // a beep
    std::optional<ValueColours> colours;  // a value was entered: its colours
};

// Stores the key loop's editBuffer in the field under the cursor by that
// field's rule and keeps the printing range in order; leaves in editBuffer
// what the next key extends (empty when nothing stays pending).
FieldEntryOutcome applyFieldEntry(const FieldEntryParts& parts);

// Typed text extends the edit buffer; an erase mark gives way to it.
void typeIntoBuffer(FormCursor& cursor, std::string_view typed);
// "." erases the field under the cursor; on the OF row it is a decimal dot.
void typeDot(FormCursor& cursor);

// Types keys, one character each, into field as the key loop would: each
// through its key group, "." as the form takes it, the field's rule after
// every key. The characters the loop acts on rather than types (a blank, §
// and the control keys) type nothing. The text stored is then in the field.
struct TypedEntry {
    bool refused = false;  // some key would have beeped
    // The keys as the field's rule shaped them, pending for the next key:
    // a printing before the range is put in order.
    Text shaped;
};
TypedEntry typeIntoField(const FieldEntryParts& parts, FormField field, std::string_view keys);

}  // namespace dovudir
