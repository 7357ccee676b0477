#include "shell/settings.h"

#include "info/info_screen.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "state/settings_file.h"

namespace dovudir {

void loadSettings(ProgramState& state) {
    if (!readSettingsFile(state)) showInfoScreen(state);
    selectValue(state);
    // The saved range is taken as it was; the field rules bring it within
    // the value's printings at the next entry.
    state.form.printingFrom = state.savedPrintingFrom;
    state.form.printingTo = state.savedPrintingTo;
}

}  // namespace dovudir
