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
    std::array<Stamp, 3> stamps{};
};

GroupFilter makeGroupFilter(const SearchForm& form);

bool groupFits(const GroupFilter& filter, const PrintingPicture& printing, int p, bool secondStatePass);

}  // namespace dovudir
