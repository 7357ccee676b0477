#include "search/search_progress.h"

#include "search/results_list.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

void showSearchProgress(ProgramState& state) {
    const LoaderState& loader = state.loader;
    Text field(12, ' ');
    if (numberOf(loader.printingLabel) <= numberOf(state.form.printingTo))
        field = padRight(state.form.value + loader.printingLabel + " <", 12);
    state.screen.setForeground(4);
    state.screen.writeAt(13, 3, Text("> Søger "_cp) + field);
    state.screen.endLine();
    state.search.listStampCount = state.form.stampCount;
    drawResultsList(state);
    // The search reads no keys, so nothing else would show the screen before it ends.
    state.console.present();
}

LoaderEvents searchLoaderEvents(ProgramState& state) {
    LoaderEvents events;
    events.printingHeaderRead = [&state] { showSearchProgress(state); };
    return events;
}

}  // namespace dovudir
