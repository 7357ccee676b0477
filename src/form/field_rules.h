#pragma once
// What a text typed into each kind of form field stores. Each rule takes the
// text as typed, marks and all, and what else it reads, and changes nothing.

#include <array>
#include <optional>

#include "form/form_field.h"
#include "text/cp865.h"

namespace dovudir {

// Keys that act alike arrive as one: "." for the separators, "÷" for the
// minus keys, "*" for the with-marks and the ø key, character 21 for §.
char keyGroupOf(char typed);

// "." first erases, and "÷" or "*" first stands alone, whatever follows.
Text withLeadingMarks(Text typed);

// The value as the field takes it; selectValue must follow the store, as it
// normalizes the value and sets the printing range, lastPrinting and colours.
struct ValueEntry {
    Text value;
};
ValueEntry enterValue(Text typed);

struct PrintingRange {
    Text from;
    Text to;
};

// Ends above lastPrinting come down to it and the end never lies below the
// start (compared by their numbers).
PrintingRange rangeInOrder(PrintingRange range, const Text& lastPrinting);

// A printing typed into one end: shaped is the typed text as cut to a
// printing number (it stays pending), range both ends as they are stored.
// Typing the start sets the end too.
struct PrintingEntry {
    Text shaped;
    PrintingRange range;
};
PrintingEntry enterPrintingFrom(Text typed, const Text& lastPrinting);
PrintingEntry enterPrintingTo(Text typed, const Text& printingFrom, const Text& lastPrinting);

// The Pos row sets all three stamps' positions at once, consecutive columns
// around the one typed at stamp (0 to 2); nullopt refuses a column that puts
// a shown stamp off the sheet, and any text that is no column or row mark.
using StampPositions = std::array<Text, 3>;
std::optional<StampPositions> enterPositions(const Text& typed, int stamp, int stampCount);

// A stamp's own text field. refused is a beep; a refused orientation is
// still stored, as "·".
struct StampEntry {
    Text text;
    bool refused = false;
};
StampEntry enterOrientation(const Text& typed);
StampEntry enterFrameType(const Text& typed);
StampEntry enterOvalType(const Text& typed);
StampEntry enterOfCode(const Text& typed);

// The rule of a stamp text field: frameOrientation, frameType, ovalType or
// ofCode.
StampEntry enterStampText(FieldKind kind, const Text& typed);

}  // namespace dovudir
