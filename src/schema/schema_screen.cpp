#include "schema/schema_screen.h"

#include "schema/schema_frame.h"
#include "schema/schema_grids.h"
#include "schema/schema_loading.h"

namespace dovudir {

void drawSchemaScreen(const SchemaParts& parts, const SearchDisplay& display) {
    startSchemaPass(parts.view, parts.loader, parts.value, parts.printingFrom);
    drawSchemaFrame(parts.view, parts.value, parts.printingFrom, display.screen);
    loadSchemaPrinting(parts, display);
    if (parts.view.schemaKind == SchemaKind::oval)
        drawOvalSchema(parts, display.screen);
    else
        drawFrameSchema(parts, display.screen);
}

}  // namespace dovudir
