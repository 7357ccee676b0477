#pragma once
// Whether the group of stampCount neighbouring positions starting at p fits
// every criterion of the form.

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

bool groupFits(const SearchForm& form, const PrintingPicture& printing, int p, bool secondStatePass);

}  // namespace dovudir
