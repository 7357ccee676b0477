#pragma once
// The group starts a printing is searched at.

#include <vector>

namespace dovudir {

struct GroupRange {
    int sheetCount = 0;    // 1 or 2; 0 before the data named it, read as 2
    int specialCount = 0;  // special positions 201 to 200 + specialCount
    int stampCount = 1;
    bool secondStateCollection = false;  // collecting the hits of the second-state pass
};

// Every group start p in ascending order: sheet A, sheet B unless the
// printing has one sheet, then the special positions for single stamps.
std::vector<int> groupStarts(const GroupRange& range);

}  // namespace dovudir
