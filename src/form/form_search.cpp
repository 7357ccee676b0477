#include "form/form_search.h"

#include "console/console.h"
#include "search/hit_sink.h"

namespace dovudir {

SearchDisplay consoleDisplay(Console& console) {
    return {console.screen(), [&console] { console.present(); }};
}

void runFormSearch(ProgramState& state, const SearchDisplay& display, HitSink& sink) {
    const SearchParts parts{state.loaderParts(), state.search, state.results};
    state.form.printingFrom = runSearch(state.form, parts, display, sink);
}

void runFormSearch(ProgramState& state, const SearchDisplay& display) {
    const SearchParts parts{state.loaderParts(), state.search, state.results};
    state.form.printingFrom = runSearch(state.form, parts, display);
}

}  // namespace dovudir
