#pragma once
// The search over the form's value and printing range.

#include <functional>

#include "datafile/loader_parts.h"
#include "state/result_state.h"
#include "state/search_form.h"
#include "text/cp865.h"

namespace dovudir {

class HitSink;
class Screen;

// The records a search writes: the loader's, whose skipTarget it sets and
// whose tables it changes in place (the "1.87" correction), its own working
// state, and the results.
struct SearchParts {
    LoaderParts loader;
    SearchState& search;
    ResultState& results;
};

// Where a running search shows its progress: the screen it draws on, and
// what shows that screen to the user (empty where nobody watches). A search
// whose screen is never shown need not draw its progress at all.
struct SearchDisplay {
    Screen& screen;
    std::function<void()> present;
    bool drawsProgress = true;
};

// Finds every printing and position that fits the form and fills the result
// state for the results list. Returns the form's printingFrom as searched:
// printing 10 of "8ø" is searched as "9b-10", which the form then holds.
Text runSearch(const SearchForm& form, const SearchParts& parts, const SearchDisplay& display);

// The same search, also handing every hit, past the 300 the list keeps, to sink.
Text runSearch(const SearchForm& form, const SearchParts& parts, const SearchDisplay& display, HitSink& sink);

}  // namespace dovudir
