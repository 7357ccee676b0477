#pragma once
// The group starts a printing is searched at.

#include <array>

namespace dovudir {

struct GroupRange {
    int sheetCount = 0;    // 1 or 2; 0 before the data named it, read as 2
    int specialCount = 0;  // special positions 201 to 200 + specialCount
    int stampCount = 1;
    bool secondStateCollection = false;  // collecting the hits of the second-state pass
};

// A run of group starts, first to last; empty when last < first.
struct PositionSpan {
    int first = 1;
    int last = 0;
};

// Every group start in ascending order, as up to three runs: sheet A, sheet
// B unless the printing has one sheet, then the special positions for single
// stamps outside the second-state collection.
std::array<PositionSpan, 3> groupStarts(const GroupRange& range);

}  // namespace dovudir
