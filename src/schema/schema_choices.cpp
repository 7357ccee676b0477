#include "schema/schema_choices.h"

#include "schema/schema_tables.h"
#include "search/value_catalogue.h"

namespace dovudir {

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

}  // namespace dovudir
