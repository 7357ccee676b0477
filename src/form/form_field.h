#pragma once
// The fields of the search form and where the cursor finds them.

#include <optional>

#include "state/search_form.h"

namespace dovudir {

enum class FieldKind { value, printingFrom, printingTo, pos, frameOrientation, frameType, ovalType, ofCode };

// One field: its kind and, in the stamp rows, the stamp (0 to 2, left to right).
struct FormField {
    FieldKind kind;
    int stamp = 0;
};

// The field at a cursor row and column; none for row 3, for row 1 column 1
// beside the value, and in the results list.
std::optional<FormField> fieldAt(int cursorRow, int cursorCol);

// Where the cursor stands on a field.
struct FieldPlace {
    int cursorRow;
    int cursorCol;
};
FieldPlace placeOf(FormField field);

// The text the field holds; for pos, that stamp's position.
Text& fieldText(SearchForm& form, FormField field);

}  // namespace dovudir
