#pragma once
// The 55-character line of one hit in the results list.

#include <array>

#include "datafile/position_tables.h"
#include "text/cp865.h"

namespace dovudir {

struct HitPlace {
    Text value;          // the form's value
    Text printingLabel;  // the printing the hit was found in
    int sheetCount = 0;
    int stampCount = 1;
    bool secondState = false;  // found in the second-state pass
};

// The pieces of one hit's line, each cut as the line cuts it but not padded,
// so that an export can give each piece a column of its own.
struct ResultLineFields {
    int stampCount = 1;
    Text printing;              // value and printing label, at most 7 characters
    bool secondState = false;   // the mark the line appends to the printing
    Text sheetMark;             // " " one sheet, "A", "B", "" when the line has none
    bool special = false;       // a special position: "+" and no number
    Text firstPosition;         // the group's first position on its sheet
    Text lastPosition;          // its last one, for a pair or a strip
    bool frameUnknown = false;  // a frame of the group is marked unknown
    std::array<Text, 3> orientation, rm, om, of;  // of p, p+1 and p+2
    // The same uncut, for an export that keeps each whole.
    Text value, printingLabel;
    std::array<Text, 3> wholeRm, wholeOm, wholeOf;
};

ResultLineFields resultLineFields(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p);

// The 55 characters of a line from its pieces.
Text formatResultLine(const ResultLineFields& fields);

// Printing name, sheet mark, position number(s), uncertainty mark, then the
// orientations, frame types, oval types and OF codes of p, p+1 and p+2.
Text buildResultLine(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p);

// An OF code cut to the width the list gives it.
Text shortenedOf(const Text& of);

}  // namespace dovudir
