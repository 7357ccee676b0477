#include "search/position_range.h"

#include <algorithm>

#include "datafile/position_tables.h"

namespace dovudir {

namespace {

enum class Step { visit, stop, jumpToSpecials };

// Tested in this order before each p.
struct RangeRule {
    bool (*applies)(const GroupRange&, int p);
    Step step;
};

constexpr RangeRule kRangeRules[] = {
    {[](const GroupRange& r, int p) { return r.sheetCount == 1 && p == 101 && r.specialCount == 0; }, Step::stop},
    {[](const GroupRange& r, int p) { return r.sheetCount == 1 && p == 101 && r.specialCount > 0; },
     Step::jumpToSpecials},
    // Pairs and strips are never formed from special positions.
    {[](const GroupRange& r, int p) { return r.stampCount > 1 && p > kLastSheetPosition; }, Step::stop},
    // Second states are recorded for sheet positions only.
    {[](const GroupRange& r, int p) { return r.secondStateCollection && p > kLastSheetPosition; }, Step::stop},
    {[](const GroupRange& r, int p) { return r.secondStateCollection && r.sheetCount == 1 && p > kSheetPositions; }, Step::stop},
};

}  // namespace

std::vector<int> groupStarts(const GroupRange& range) {
    std::vector<int> starts;
    const int last = kLastSheetPosition + range.specialCount;
    starts.reserve(static_cast<std::size_t>(std::max(last, 0)));
    for (int p = 1; p <= last; ++p) {
        Step step = Step::visit;
        // Every rule speaks of positions from 101 on; sheet A is always searched.
        if (p <= kSheetPositions) {
            starts.push_back(p);
            continue;
        }
        for (const RangeRule& rule : kRangeRules) {
            if (!rule.applies(range, p)) continue;
            step = rule.step;
            if (step == Step::jumpToSpecials) p = 201;
            else break;
        }
        if (step == Step::stop) break;
        starts.push_back(p);
    }
    return starts;
}

}  // namespace dovudir
