#pragma once
// The search over the form's value and printing range.

#include "datafile/loader_parts.h"
#include "datafile/printing_loader.h"
#include "state/result_state.h"
#include "state/search_form.h"
#include "text/cp865.h"

namespace dovudir {

class HitSink;

// The records a search writes: the loader's, whose skipTarget it sets and
// whose tables it changes in place (the "1.87" correction), its own working
// state, and the results.
struct SearchParts {
    LoaderParts loader;
    SearchState& search;
    ResultState& results;
};

// What a running search tells whoever shows it; the search itself draws
// nothing. At each event the watcher may read the search's records as they
// stand then.
class SearchWatcher {
public:
    virtual ~SearchWatcher() = default;
    // The next printing is about to be read.
    virtual void printingStarts() {}
    // The loader read the header of the printing in loader.printingLabel;
    // the results hold every hit found so far.
    virtual void printingNamed() {}
    // The results hold the closing line.
    virtual void searchEnded() {}
};

// The loader's events for a search that watcher watches: at each header the list
// takes the form's stamp count and watcher hears of it. None for no watcher.
LoaderEvents watchedLoaderEvents(const SearchForm& form, SearchState& search, SearchWatcher* watcher);

// Finds every printing and position that fits the form and fills the result
// state for the results list, telling watcher (where there is one) how it
// goes, and hands every hit, past the 300 the list keeps, to also (where
// there is one). Returns the form's printingFrom as searched: printing 10 of
// "8ø" is searched as "9b-10", which the form then holds.
Text runSearch(const SearchForm& form, const SearchParts& parts, SearchWatcher* watcher, HitSink* also = nullptr);

}  // namespace dovudir
