#include "schema/schema_viewer.h"

#include <array>

#include "console/console.h"
#include "console/keys.h"
#include "schema/printing_entry.h"
#include "schema/schema_screen.h"
#include "schema/schema_tables.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "state/run_control.h"
#include "text/text_helpers.h"

namespace dovudir {

SchemaParts schemaPartsOf(ProgramState& state) {
    return {state.view, state.loaderParts(), state.form.value, state.form.printingFrom, state.form.printingTo};
}

bool chooseSheetA(SchemaView& view) {
    if (view.sheet == Sheet::single) return false;
    view.sheet = Sheet::a;
    return true;
}

bool chooseSheetB(SchemaView& view) {
    if (view.sheet == Sheet::single) return false;
    view.sheet = Sheet::b;
    return true;
}

bool showOvals(SchemaView& view) {
    view.schemaKind = SchemaKind::oval;
    return true;
}

bool showFrames(SchemaView& view) {
    view.schemaKind = SchemaKind::frame;
    return true;
}

namespace {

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

void openSchemaView(const SchemaParts& parts) {
    parts.loader.loader.frameSetLoaded.clear();
    parts.view.sheet = Sheet::a;
    parts.view.schemaKind = SchemaKind::oval;
    // The second of a joint printing has no data of its own: it is shown as
    // the first, as the T key shows it, unless it has a label of its own.
    if (!hasSubPrintingLabel(parts.value, parts.printingFrom))
        snapPrintingRange(parts.value, parts.printingFrom, parts.printingTo);
    chooseSheet(parts.view, parts.value, parts.printingFrom);
}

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
    const SearchDisplay display{console.screen(), [&console] { console.present(); }};
    ViewerContext context{parts, state.catalogue.lastPrinting, console};
    for (;;) {
        drawSchemaScreen(parts, display);
        console.screen().placeCursor(25, 80);
        waitForSwitch(context, control);
    }
}

}  // namespace dovudir
