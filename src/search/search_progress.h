#pragma once
// What a running search shows while the loader reads: the printing about to
// be delivered, then the list as it stands, so that hits appear as they are
// found.

#include "datafile/printing_loader.h"
#include "search/search.h"

namespace dovudir {

// The "> Søger" note for the printing just named by a header, and the
// results list redrawn with the form's stamp count.
void showSearchProgress(const SearchForm& form, const LoaderState& loader, SearchState& search,
                        const ResultState& results, const SearchDisplay& display);

// Loader events whose printingHeaderRead shows the search's progress.
LoaderEvents searchLoaderEvents(const SearchForm& form, const LoaderState& loader, SearchState& search,
                                const ResultState& results, const SearchDisplay& display);

}  // namespace dovudir
