#include "search/position_range.h"

#include <algorithm>

#include "datafile/position_tables.h"

namespace dovudir {

std::array<PositionSpan, 3> groupStarts(const GroupRange& range) {
    const int last = kLastSheetPosition + range.specialCount;
    std::array<PositionSpan, 3> spans{};
    spans[0] = {1, std::min(kSheetPositions, last)};
    // A one-sheet printing has no sheet B.
    if (range.sheetCount != 1) spans[1] = {kSheetPositions + 1, std::min(kLastSheetPosition, last)};
    // Pairs and strips are never formed from special positions, and second
    // states are recorded for sheet positions only.
    if (range.stampCount <= 1 && !range.secondStateCollection) spans[2] = {kLastSheetPosition + 1, last};
    return spans;
}

}  // namespace dovudir
