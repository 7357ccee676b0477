#include "search/search_progress.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/screen.h"
#include "search/results_list.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

// The note's field: the value, the printing and " <", cut or filled to 12
// characters; blank for a printing past the form's range.
class NoteField {
public:
    NoteField(const SearchForm& form, const LoaderState& loader) {
        chars_.fill(' ');
        if (!(numberOf(loader.printingLabel) <= numberOf(form.printingTo))) return;
        for (std::string_view part : {std::string_view(form.value), std::string_view(loader.printingLabel), std::string_view(" <")}) {
            const std::size_t take = std::min(part.size(), chars_.size() - length_);
            std::copy_n(part.begin(), take, chars_.begin() + static_cast<std::ptrdiff_t>(length_));
            length_ += take;
        }
    }
    std::string_view text() const { return {chars_.data(), chars_.size()}; }

private:
    std::array<char, 12> chars_;
    std::size_t length_ = 0;
};

}  // namespace

void showSearchProgress(const SearchForm& form, const LoaderState& loader, SearchState& search,
                        const ResultState& results, const SearchDisplay& display) {
    Screen& screen = display.screen;
    screen.setForeground(4);
    screen.writeAt(13, 3, "> Søger "_cp);
    screen.write(NoteField(form, loader).text());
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
    if (!display.drawsProgress) return events;
    events.printingHeaderRead = [&form, &loader, &search, &results, display] {
        showSearchProgress(form, loader, search, results, display);
    };
    return events;
}

}  // namespace dovudir
