#include "schema/schema_viewer.h"

#include <array>

#include "console/console.h"
#include "console/keys.h"
#include "schema/printing_entry.h"
#include "schema/schema_screen.h"
#include "state/program_state.h"
#include "state/run_control.h"
#include "text/text_helpers.h"

namespace dovudir {

SchemaParts schemaPartsOf(ProgramState& state) {
    return {state.view, state.loaderParts(), state.form.value, state.form.printingFrom, state.form.printingTo};
}

namespace {

// Reads a printing at the prompt and chooses it. False after a refusal,
// which sounds a beep and erases the prompt without redrawing the title.
bool enterPrinting(const SchemaParts& parts, std::string_view lastPrinting, Console& console) {
    Screen& screen = console.screen();
    screen.setColour(0, 7);
    screen.writeAt(1, 60, " Tryk:     ");
    screen.moveTo(1, 67);
    screen.placeCursor(1, 67);
    screen.showCursor(true);
    const Text typed = console.readLine();
    screen.showCursor(false);

    if (choosePrinting(parts, lastPrinting, typed)) return true;
    console.beep();
    screen.setColour(0, 7);
    screen.writeAt(1, 60, Text(16, ' '));
    return false;
}

// What a viewer key may use: the viewer's records, the value's last printing
// and the console the T key reads its printing from.
struct ViewerContext {
    const SchemaParts& parts;
    std::string_view lastPrinting;
    Console& console;
};

// True when the key changed what is shown, so the screen is drawn again.
using ViewerKeyAction = bool (*)(ViewerContext&);

template <bool (*act)(SchemaView&)>
bool onView(ViewerContext& context) {
    return act(context.parts.view);
}

bool typePrinting(ViewerContext& context) {
    return enterPrinting(context.parts, context.lastPrinting, context.console);
}

struct ViewerKey {
    char key;  // upper case; lower case acts alike
    ViewerKeyAction action;
};

constexpr std::array kViewerKeys = {
    ViewerKey{'T', typePrinting},         ViewerKey{'A', onView<chooseSheetA>}, ViewerKey{'B', onView<chooseSheetB>},
    ViewerKey{'O', onView<showOvals>},    ViewerKey{'R', onView<showFrames>},
};

// Waits until a key changes the schema; Esc leaves the viewer for good.
void waitForSwitch(ViewerContext& context, RunControl& control) {
    for (;;) {
        const Key key = context.console.readKey();
        if (key == keys::esc) control.restart();
        if (!key.isCharacter()) continue;
        const char upper = toUpper(Text(1, key.character()))[0];
        for (const ViewerKey& entry : kViewerKeys)
            if (entry.key == upper && entry.action(context)) return;
    }
}

}  // namespace

void runSchemaViewer(ProgramState& state, Console& console, RunControl& control) {
    // The program restarts from the settings file when the viewer is left;
    // Esc here saves nothing, nor does a signal.
    control.saveForm(state.form, state.ioErrorFlag);
    state.saveFormOnSignal = false;
    // A read-only file or a full disk must not lose the form at the restart.
    state.unsavedForm.reset();
    if (state.ioErrorFlag == 1) state.unsavedForm = state.form;
    const SchemaParts parts = schemaPartsOf(state);
    openSchemaView(parts);
    const ScreenDisplay display = consoleDisplay(console);
    ViewerContext context{parts, state.catalogue.lastPrinting, console};
    for (;;) {
        drawSchemaScreen(parts, display);
        console.screen().placeCursor(25, 80);
        waitForSwitch(context, control);
    }
}

}  // namespace dovudir
