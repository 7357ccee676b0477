#pragma once
// The 55-character line of one hit in the results list.

#include <array>
#include <string_view>

#include "datafile/position_tables.h"
#include "text/cp865.h"

namespace dovudir {

inline constexpr std::size_t kResultLineWidth = 55;
// The printing name fills characters 1 to 7; the orientations of the
// group's stamps start at character 16, one character each, in four columns.
inline constexpr std::size_t kPrintingNameWidth = 7;
inline constexpr std::size_t kOrientationsAt = 15;
// The OF codes stand last, a column of four characters for each stamp, each
// but the first behind a "-": the columns of n stamps fill nothing past the
// n-th OF code.
inline constexpr std::size_t kOfAt = 40;
inline constexpr std::size_t kOfWidth = 4;
constexpr std::size_t filledWidth(std::size_t stamps) { return kOfAt + stamps * (kOfWidth + 1) - 1; }

struct HitPlace {
    Text value;          // the form's value
    Text printingLabel;  // the printing the hit was found in
    int sheetCount = 0;
    int stampCount = 1;
    bool secondState = false;  // found in the second-state pass
};

// One hit: its group's first position and the tables of the pass that found
// it. The tables hold its fields only while the hit is being handed on.
struct Hit {
    const HitPlace& place;
    const OvalTable& ovals;
    const FrameTable& frames;
    int p;
};

// A line in a buffer of its own width: a wide search formats one for every
// hit it prints.
using ResultLine = std::array<char, kResultLineWidth>;
// A blank line, copied rather than filled: a fill of 55 characters is a call.
inline constexpr ResultLine kBlankResultLine = [] {
    ResultLine line{};
    line.fill(' ');
    return line;
}();

// Printing name, sheet mark, position number(s), uncertainty mark, then the
// orientations, frame types, oval types and OF codes of p, p+1 and p+2. The
// columns of the stamps from filledStamps on stay blank, for a line that
// hides them.
void formatResultLine(const Hit& hit, ResultLine& line, int filledStamps = 3);
// Its two parts, each written into a blank line: the printing name
// (characters 1 to 7), which every hit of a pass shares, and the rest.
void formatPrintingName(const HitPlace& place, ResultLine& line);
void formatHitColumns(const Hit& hit, ResultLine& line, int filledStamps);
Text buildResultLine(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p);

// The pieces of one hit, for an export that gives each a column of its own:
// the table fields whole, the marks and numbers as the line shows them. The
// texts point into the hit's place and tables.
struct HitFields {
    std::string_view value, printingLabel;
    bool secondState = false;   // the mark the line appends to the printing
    std::string_view sheetMark; // " " one sheet, "A", "B", "" when the line has none
    bool special = false;       // a special position: "+" and no number
    int firstPosition = 0;      // the group's first position on its sheet; 0 for none
    int lastPosition = 0;       // its last one, for a pair or a strip; 0 for none
    bool frameUnknown = false;  // a frame of the group is marked unknown
    std::array<std::string_view, 3> orientation, rm, om, of;  // of p, p+1 and p+2
};

HitFields hitFields(const Hit& hit);

// An OF code cut to the width the list gives it.
Text shortenedOf(const Text& of);

}  // namespace dovudir
