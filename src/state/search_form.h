#pragma once
// The search criteria the user types in, and the key loop's cursor.

#include <array>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

// What a stamp field holds when nothing is given.
inline constexpr std::string_view kEmptyMark = "·"_cp;

// One stamp's criteria; kEmptyMark where nothing is given.
struct StampRow {
    Text pos;               // "1"-"9", "0" for column 10, "ø" upper row, "n" lower row
    Text frameOrientation;  // "R", "O", "T" or "U"
    Text frameType;         // RM, at most 2 characters, or "*" / "÷"
    Text ovalType;          // OM, at most 2 characters, or "*" / "÷"
    Text ofCode;            // OF, at most 6 characters, or "*" / "÷"
};

struct SearchForm {
    Text value;         // e.g. "2s", "4ø", "10c"
    Text printingFrom;  // e.g. "1", "1a"
    Text printingTo;
    int stampCount = 0;           // 1 single, 2 pair, 3 strip of three
    bool includeUnknownOvals = false;  // "Incl." or "Excl."
    std::array<StampRow, 3> stamps{};
};

// FormCursor's cursorCol in the results list.
inline constexpr int kListCol = 4;

struct FormCursor {
    int cursorCol = 0;  // 1-3 a form column, kListCol the results list
    int cursorRow = 0;  // form row 1, 2, 4-8; list line 1-23
    int returnCol = 0, returnRow = 0;
    int markerCol = 0, markerRow = 0;
    int prevMarkerCol = 0, prevMarkerRow = 0;
    Text editBuffer;
};

// All fifteen stamp-row fields to "·".
void resetStampRows(SearchForm& form);
// The cursor on the value field, the marker beside it: where a run starts.
void placeCursorOnValueField(FormCursor& cursor);

}  // namespace dovudir
