#pragma once
// The 55-character line of one hit in the results list.

#include "state/position_tables.h"
#include "text/cp865.h"

namespace dovudir {

struct HitPlace {
    Text value;          // the form's value
    Text printingLabel;  // the printing the hit was found in
    int sheetCount = 0;
    int stampCount = 1;
    bool secondState = false;  // found in the second-state pass
};

// Printing name, sheet mark, position number(s), uncertainty mark, then the
// orientations, frame types, oval types and OF codes of p, p+1 and p+2.
Text buildResultLine(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p);

// An OF code cut to the width the list gives it.
Text shortenedOf(const Text& of);

}  // namespace dovudir
