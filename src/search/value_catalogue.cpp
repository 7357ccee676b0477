#include "search/value_catalogue.h"

#include "shell/program_state.h"

namespace dovudir {

// Not written yet: every value is unknown.
void selectValue(ProgramState& state) {
    state.catalogue.valueKnown = 0;
    state.catalogue.lastPrinting = "0";
}
void snapPrintingRange(ProgramState&) {}

}  // namespace dovudir
