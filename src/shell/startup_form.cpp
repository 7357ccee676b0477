#include "shell/startup_form.h"

#include "console/console.h"
#include "info/info_screen.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "settings/settings_store.h"

namespace dovudir {

namespace {

// The items a settings line holds, from the form the last run could not save.
void takeUnsavedForm(ProgramState& state) {
    const SearchForm& kept = *state.unsavedForm;
    state.form.value = kept.value;
    state.savedPrintingFrom = kept.printingFrom;
    state.savedPrintingTo = kept.printingTo;
    state.form.stampCount = kept.stampCount;
    state.form.stamps = kept.stamps;
    state.unsavedForm.reset();
}

}  // namespace

void loadStartupForm(ProgramState& state, Console& console, const SettingsStore& settings) {
    if (state.unsavedForm) takeUnsavedForm(state);
    else if (!settings.read(state.form, state.savedPrintingFrom, state.savedPrintingTo, state.ioErrorFlag))
        showInfoScreen(console);
    showValueColours(console.screen(), selectValue(state.form, state.catalogue));
    // The saved range is taken as it was; the field rules bring it within
    // the value's printings at the next entry.
    state.form.printingFrom = state.savedPrintingFrom;
    state.form.printingTo = state.savedPrintingTo;
}

}  // namespace dovudir
