#include "schema/schema_progress.h"

#include "console/screen.h"
#include "schema/schema_frame_view.h"
#include "schema/schema_loading.h"

namespace dovudir {

namespace {

void showProgressNote(const SchemaParts& parts, const ScreenDisplay& display) {
    Screen& screen = display.screen;
    screen.setColour(4, 7);
    const Text note = parts.value + parts.printingFrom + " <" + Text(12, ' ');
    screen.writeAt(1, 54, Text(" > Søger "_cp) + note.substr(0, 12));
    if (display.present) display.present();
}

}  // namespace

void loadSchemaPrintingShown(const SchemaParts& parts, const ScreenDisplay& display) {
    loadSchemaPrinting(parts, [&] { showProgressNote(parts, display); });
    display.screen.setColour(0, 7);
    display.screen.writeAt(1, 54, Text(22, ' '));
    drawMarginNote(parts.view.sheet, parts.loader.loader.marginSide, display.screen);
}

}  // namespace dovudir
