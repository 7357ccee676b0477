#include "form/form_search.h"

namespace dovudir {

void runFormSearch(ProgramState& state, SearchWatcher* watcher, HitSink* also) {
    const SearchParts parts{state.loaderParts(), state.search, state.results};
    state.form.printingFrom = runSearch(state.form, parts, watcher, also);
}

}  // namespace dovudir
