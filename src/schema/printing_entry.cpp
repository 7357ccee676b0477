#include "schema/printing_entry.h"

#include "schema/schema_tables.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

std::optional<Text> typedPrinting(std::string_view value, std::string_view typed, std::string_view lastPrinting) {
    const double number = numberOf(typed);
    if (number < 1 || number > numberOf(lastPrinting)) return std::nullopt;
    return normalizeTypedPrinting(value, typed);
}

bool choosePrinting(ProgramState& state, std::string_view typed) {
    std::optional<Text> printing = typedPrinting(state.form.value, typed, state.catalogue.lastPrinting);
    if (!printing) return false;
    state.form.printingFrom = *printing;
    snapPrintingRange(state);
    chooseSheet(state);
    return true;
}

bool enterPrinting(ProgramState& state) {
    Screen& screen = state.screen;
    screen.setColour(0, 7);
    screen.writeAt(1, 60, " Tryk:     ");
    screen.moveTo(1, 67);
    screen.placeCursor(1, 67);
    screen.showCursor(true);
    const Text typed = state.console.readLine();
    screen.showCursor(false);

    if (choosePrinting(state, typed)) return true;
    state.console.beep();
    screen.setColour(0, 7);
    screen.writeAt(1, 60, Text(16, ' '));
    return false;
}

}  // namespace dovudir
