#include "schema/schema_screen.h"

#include "schema/schema_frame.h"
#include "schema/schema_grids.h"
#include "schema/schema_loading.h"
#include "state/program_state.h"

namespace dovudir {

void drawSchemaScreen(ProgramState& state) {
    startSchemaPass(state.view, state.loaderParts(), state.form.value, state.form.printingFrom);
    drawSchemaFrame(state);
    loadSchemaPrinting(state);
    if (state.view.schemaKind == 0)
        drawOvalSchema(state);
    else
        drawFrameSchema(state);
}

}  // namespace dovudir
