#include "search/search_progress.h"

#include "console/screen.h"
#include "search/results_list.h"
#include "text/text_helpers.h"

namespace dovudir {

void showSearchProgress(const SearchForm& form, const LoaderState& loader, SearchState& search,
                        const ResultState& results, const SearchDisplay& display) {
    Text field(12, ' ');
    if (numberOf(loader.printingLabel) <= numberOf(form.printingTo))
        field = padRight(form.value + loader.printingLabel + " <", 12);
    Screen& screen = display.screen;
    screen.setForeground(4);
    screen.writeAt(13, 3, Text("> Søger "_cp) + field);
    screen.endLine();
    search.listStampCount = form.stampCount;
    // With all 300 lines kept no line changes again in this search: once they
    // are drawn, a frame only brings the count up to date.
    const bool listFull = results.listedCount >= kMaxResultLines;
    if (search.listDrawnFull && listFull) drawResultsStatus(screen, results, loader.searching);
    else drawResultsList(screen, results, search.listStampCount, loader.searching);
    search.listDrawnFull = listFull;
    // The search reads no keys, so nothing else would show the screen before it ends.
    if (display.present) display.present();
}

LoaderEvents searchLoaderEvents(const SearchForm& form, const LoaderState& loader, SearchState& search,
                                const ResultState& results, const SearchDisplay& display) {
    LoaderEvents events;
    events.printingHeaderRead = [&form, &loader, &search, &results, display] {
        showSearchProgress(form, loader, search, results, display);
    };
    return events;
}

}  // namespace dovudir
