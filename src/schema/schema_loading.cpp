#include "schema/schema_loading.h"

#include <algorithm>

#include "datafile/printing_loader.h"
#include "datafile/value_pass.h"
#include "schema/schema_frame.h"
#include "schema/schema_tables.h"
#include "search/start_printing_table.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

// Without a block the schema shows nothing, not what the last search left.
void emptyTables(const LoaderParts& parts) {
    parts.ovals = {};
    parts.frames = {};
    parts.loader.frameSetName.clear();
    parts.loader.frameSetWanted.clear();
    parts.loader.marginSide = 0;
}

void showProgressNote(const SchemaParts& parts, const SearchDisplay& display) {
    Screen& screen = display.screen;
    screen.setColour(4, 7);
    const Text note = parts.value + parts.printingFrom + " <" + Text(12, ' ');
    screen.writeAt(1, 54, Text(" > Søger "_cp) + note.substr(0, 12));
    if (display.present) display.present();
}

}  // namespace

void startSchemaPass(SchemaView& view, const LoaderParts& parts, std::string_view value, Text& printingFrom) {
    view.fromNumber = std::max(1, integerOf(printingFrom));
    view.toNumber = view.fromNumber;
    setSkipTarget(value, printingFrom, view.fromNumber, view.toNumber, parts.loader.skipTarget);
    if (!startValuePass(parts, value, parts.loader.skipTarget)) emptyTables(parts);
}

void loadSchemaPrinting(const SchemaParts& parts, const SearchDisplay& display) {
    const LoaderState& loader = parts.loader.loader;
    // A printing beyond the block's last, as a settings file may name, ends
    // with the block.
    do {
        showProgressNote(parts, display);
        loadNextPrinting(parts.loader, parts.value);
    } while (parts.view.toNumber > loader.printingNumber && loader.printingNumber != kEndOfBlockNumber);
    if (needsExtraLoad(parts.value, parts.printingFrom)) loadNextPrinting(parts.loader, parts.value);

    display.screen.setColour(0, 7);
    display.screen.writeAt(1, 54, Text(22, ' '));
    applyViewerDataPatches(parts.loader.frames, parts.value, parts.printingFrom);
    drawMarginNote(parts.view.sheet, parts.loader.loader.marginSide, display.screen);
}

}  // namespace dovudir
