#pragma once
// What a running search shows while the loader reads: the printing about to
// be delivered, then the list as it stands, so that hits appear as they are
// found; at its end the form's legend line comes back.

#include <functional>
#include <optional>

#include "datafile/loader_state.h"
#include "search/search.h"

namespace dovudir {

class Console;
class Screen;

// The screen a view draws on, and what shows that screen to the user
// (empty where nobody watches it change).
struct ScreenDisplay {
    Screen& screen;
    std::function<void()> present;
};

// The console's screen, shown as it goes.
ScreenDisplay consoleDisplay(Console& console);

// Draws a search's events: the "> Søger" note for each printing a header
// names and the results list with the search's stamp count.
class SearchProgressView final : public SearchWatcher {
public:
    SearchProgressView(const ScreenDisplay& display, const SearchForm& form, const LoaderState& loader,
                       const SearchState& search, const ResultState& results)
        : display_(display), form_(form), loader_(loader), search_(search), results_(results) {}

    void printingStarts() override;
    void printingNamed() override;
    void searchEnded() override;

private:
    ScreenDisplay display_;
    const SearchForm& form_;
    const LoaderState& loader_;
    const SearchState& search_;
    const ResultState& results_;
    // What the last progress frame of this search showed of the list; none before the first.
    struct ListDrawn {
        int lines, listTop, stampCount;
    };
    std::optional<ListDrawn> drawn_;
};

}  // namespace dovudir
