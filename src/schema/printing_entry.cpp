#include "schema/printing_entry.h"

#include "schema/schema_tables.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

bool inRange(std::string_view printing, std::string_view lastPrinting) {
    const double number = numberOf(printing);
    return number >= 1 && number <= numberOf(lastPrinting);
}

}  // namespace

std::optional<Text> typedPrinting(std::string_view value, std::string_view typed, std::string_view lastPrinting) {
    if (!inRange(typed, lastPrinting)) return std::nullopt;
    // Removing the spaces can make a larger number of the text: "13 1" is 131.
    Text printing = normalizeTypedPrinting(value, typed);
    if (!inRange(printing, lastPrinting)) return std::nullopt;
    return printing;
}

bool choosePrinting(ProgramState& state, std::string_view typed) {
    std::optional<Text> printing = typedPrinting(state.form.value, typed, state.catalogue.lastPrinting);
    if (!printing) return false;
    state.form.printingFrom = *printing;
    snapPrintingRange(state.form);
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
