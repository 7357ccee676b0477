#pragma once
// The fixed catalogue of the values: names, last printings, the two
// stamp colours, and the joint printings that printing ranges snap to.

namespace dovudir {

struct ProgramState;

// Normalises form.value, sets catalogue.valueKnown and lastPrinting, the
// form's printing range and palette registers 5 and 6.
void selectValue(ProgramState& state);
// Widens the form's printing range so that it never splits a joint printing.
void snapPrintingRange(ProgramState& state);

}  // namespace dovudir
