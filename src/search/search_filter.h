#pragma once
// Whether the group of stampCount neighbouring positions starting at p fits
// every criterion of the form.

#include <array>
#include <string_view>

#include "datafile/position_tables.h"
#include "search/second_states.h"

namespace dovudir {

struct SearchForm;

// One printing as the filter sees it.
struct PrintingPicture {
    const OvalTable& ovals;
    const FrameTable& frames;
    const SecondStates& secondStates;
};

struct CriterionRule;

// The form's criteria, worked out once per search: the row or column stamp
// 1 names, the group's shape and, per stamp, only the criteria it gives.
struct GroupFilter {
    enum class Line { any, upperRow, lowerRow, column };
    struct Criterion {
        const CriterionRule* rule = nullptr;
        std::string_view wanted;  // the form's text; the form outlives the search
        double wantedNumber = 0;  // of an oval type
    };
    struct Stamp {
        std::array<Criterion, 4> criteria{};
        int count = 0;
        bool posGiven = false;  // a special position then never counts as having data
    };

    Line line = Line::any;
    int column = 0;  // the last digit of a chosen column's positions
    int stampCount = 1;
    bool includeUnknownOvals = false;
    bool anyCriterion = false;  // some stamp gives a criterion
    std::array<Stamp, 3> stamps{};
};

GroupFilter makeGroupFilter(const SearchForm& form);

// The stamps' criteria alone.
bool criteriaFit(const GroupFilter& filter, const PrintingPicture& printing, int p);

// A single stamp anywhere with no criterion, outside a second-state pass:
// the common search, in which every group start is a hit.
inline bool fitsEveryStart(const GroupFilter& filter, bool secondStatePass) {
    return filter.line == GroupFilter::Line::any && filter.stampCount < 2 && !filter.anyCriterion && !secondStatePass;
}

// The checks of position alone run for every group start of every printing,
// so they are made here in line.
inline bool groupFits(const GroupFilter& filter, const PrintingPicture& printing, int p, bool secondStatePass) {
    const int count = filter.stampCount;
    // In a second-state pass most groups hold no second state: that is looked at first.
    if (secondStatePass) {
        bool anySecond = false;
        for (int k = 0; k < count; ++k) anySecond = anySecond || printing.secondStates[static_cast<std::size_t>(p + k)];
        if (!anySecond) return false;
    }
    // The sheet row or column chosen by stamp 1's Pos; the other stamps follow it.
    switch (filter.line) {
    case GroupFilter::Line::upperRow:
        if (!((p >= 1 && p <= 10) || (p >= 101 && p <= 110))) return false;
        break;
    case GroupFilter::Line::lowerRow:
        if (p < 91 || (p >= 101 && p <= 190)) return false;
        break;
    case GroupFilter::Line::column:
        if (p % 10 != filter.column) return false;
        break;
    case GroupFilter::Line::any: break;
    }
    // A pair never starts in column 10, a strip neither in column 9.
    if (count >= 2 && p % 10 == 0) return false;
    if (count == 3 && p % 10 == 9) return false;
    return !filter.anyCriterion || criteriaFit(filter, printing, p);
}

}  // namespace dovudir
