#include "search/search_progress.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "console/console.h"
#include "search/results_list_view.h"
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

ScreenDisplay consoleDisplay(Console& console) {
    return {console.screen(), [&console] { console.present(); }};
}

// The write position is parked on the status row while a printing is read.
void SearchProgressView::printingStarts() { display_.screen.moveTo(25, 25); }

void SearchProgressView::printingNamed() {
    Screen& screen = display_.screen;
    screen.setForeground(4);
    screen.writeAt(13, 3, "> Søger "_cp);
    screen.write(NoteField(form_, loader_).text());
    screen.endLine();
    // A line once kept never changes within a search, and the rows below the
    // last stay blank: after the first frame only the rows of the lines kept
    // since the last frame are drawn, and the count. Anything else changed
    // draws the whole list.
    const ListDrawn now{results_.listedCount, results_.listTop, search_.listStampCount};
    if (drawn_ && drawn_->listTop == now.listTop && drawn_->stampCount == now.stampCount &&
        drawn_->lines <= now.lines)
        drawResultsLines(screen, results_, now.stampCount, loader_.searching, drawn_->lines + 1, now.lines);
    else
        drawResultsList(screen, results_, now.stampCount, loader_.searching);
    drawn_ = now;
    // The search reads no keys, so nothing else would show the screen before it ends.
    if (display_.present) display_.present();
}

void SearchProgressView::searchEnded() {
    Screen& screen = display_.screen;
    screen.setForeground(2);
    screen.writeAt(13, 3, "<Retur> Søg           "_cp);
    screen.setForeground(1);
    drawn_.reset();
}

}  // namespace dovudir
