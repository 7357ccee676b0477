#include "schema/schema_loading.h"

#include <algorithm>

#include "datafile/printing_loader.h"
#include "datafile/value_pass.h"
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

}  // namespace

void startSchemaPass(SchemaView& view, const LoaderParts& parts, std::string_view value, Text& printingFrom) {
    view.fromNumber = std::max(1, integerOf(printingFrom));
    view.toNumber = view.fromNumber;
    setSkipTarget(value, printingFrom, view.fromNumber, view.toNumber, parts.loader.skipTarget);
    if (!startValuePass(parts, value, parts.loader.skipTarget)) emptyTables(parts);
}

void loadSchemaPrinting(const SchemaParts& parts, const std::function<void()>& beforeEachLoad) {
    const LoaderState& loader = parts.loader.loader;
    // A printing beyond the block's last, as a settings file may name, ends
    // with the block.
    do {
        if (beforeEachLoad) beforeEachLoad();
        loadNextPrinting(parts.loader, parts.value);
    } while (parts.view.toNumber > loader.printingNumber && loader.printingNumber != kEndOfBlockNumber);
    if (needsExtraLoad(parts.value, parts.printingFrom)) loadNextPrinting(parts.loader, parts.value);
    applyViewerDataPatches(parts.loader.frames, parts.value, parts.printingFrom);
}

}  // namespace dovudir
