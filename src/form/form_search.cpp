#include "form/form_search.h"

#include "search/hit_sink.h"
#include "search/search.h"

namespace dovudir {

void runFormSearch(ProgramState& state, HitSink& sink) {
    const SearchParts parts{state.loaderParts(), state.search, state.results};
    const SearchDisplay display{state.screen, [&state] { state.console.present(); }};
    state.form.printingFrom = runSearch(state.form, parts, display, sink);
}

void runFormSearch(ProgramState& state) {
    const SearchParts parts{state.loaderParts(), state.search, state.results};
    const SearchDisplay display{state.screen, [&state] { state.console.present(); }};
    state.form.printingFrom = runSearch(state.form, parts, display);
}

}  // namespace dovudir
