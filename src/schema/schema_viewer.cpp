#include "schema/schema_viewer.h"

#include <array>

#include "console/keys.h"
#include "schema/printing_entry.h"
#include "schema/schema_screen.h"
#include "schema/schema_tables.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "state/run_control.h"
#include "text/text_helpers.h"

namespace dovudir {

bool chooseSheetA(ProgramState& state) {
    if (state.view.sheet == 0) return false;
    state.view.sheet = 1;
    return true;
}

bool chooseSheetB(ProgramState& state) {
    if (state.view.sheet == 0) return false;
    state.view.sheet = 2;
    return true;
}

bool showOvals(ProgramState& state) {
    state.view.schemaKind = 0;
    return true;
}

bool showFrames(ProgramState& state) {
    state.view.schemaKind = 1;
    return true;
}

namespace {

// True when the key changed what is shown, so the screen is drawn again.
using ViewerKeyAction = bool (*)(ProgramState&);

struct ViewerKey {
    char key;  // upper case; lower case acts alike
    ViewerKeyAction action;
};

constexpr std::array kViewerKeys = {
    ViewerKey{'T', enterPrinting}, ViewerKey{'A', chooseSheetA}, ViewerKey{'B', chooseSheetB},
    ViewerKey{'O', showOvals},     ViewerKey{'R', showFrames},
};

// Waits until a key changes the schema; Esc leaves the viewer for good.
void waitForSwitch(ProgramState& state, RunControl& control) {
    for (;;) {
        const Key key = state.console.readKey();
        if (key == keys::esc) control.restart();
        if (!key.isCharacter()) continue;
        const char upper = toUpper(Text(1, key.character()))[0];
        for (const ViewerKey& entry : kViewerKeys)
            if (entry.key == upper && entry.action(state)) return;
    }
}

}  // namespace

void openSchemaView(ProgramState& state) {
    state.loader.frameSetLoaded.clear();
    state.view.sheet = 1;
    state.view.schemaKind = 0;
    // The second of a joint printing has no data of its own: it is shown as
    // the first, as the T key shows it, unless it has a label of its own.
    if (!hasSubPrintingLabel(state.form.value, state.form.printingFrom)) snapPrintingRange(state.form);
    chooseSheet(state);
}

void runSchemaViewer(ProgramState& state, RunControl& control) {
    // The program restarts from the settings file when the viewer is left;
    // Esc here saves nothing, nor does a signal.
    control.saveForm(state.form, state.ioErrorFlag);
    state.saveFormOnSignal = false;
    // A read-only file or a full disk must not lose the form at the restart.
    state.unsavedForm.reset();
    if (state.ioErrorFlag == 1) state.unsavedForm = state.form;
    openSchemaView(state);
    for (;;) {
        drawSchemaScreen(state);
        state.screen.placeCursor(25, 80);
        waitForSwitch(state, control);
    }
}

}  // namespace dovudir
