#include "schema/schema_screen.h"

#include "schema/schema_frame_view.h"
#include "schema/schema_grids_view.h"
#include "schema/schema_loading.h"
#include "schema/schema_progress.h"

namespace dovudir {

void drawSchemaScreen(const SchemaParts& parts, const ScreenDisplay& display) {
    startSchemaPass(parts.view, parts.loader, parts.value, parts.printingFrom);
    const int titleEndCol = drawSchemaFrame(parts.view, parts.value, parts.printingFrom, display.screen);
    loadSchemaPrintingShown(parts, display);
    if (parts.view.schemaKind == SchemaKind::oval)
        drawOvalSchema(parts, display.screen);
    else
        drawFrameSchema(parts, titleEndCol, display.screen);
}

}  // namespace dovudir
