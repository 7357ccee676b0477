#include "search/search.h"

#include <span>
#include <vector>

#include "datafile/printing_loader.h"
#include "datafile/value_pass.h"
#include "search/data_patches.h"
#include "search/hit_sink.h"
#include "search/position_range.h"
#include "search/result_line.h"
#include "search/search_filter.h"
#include "search/second_states.h"
#include "search/start_printing_table.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

// The printing bounds of the form's range; a range given backwards searches
// its first printing only.
void setPrintingBounds(const SearchForm& form, SearchState& search) {
    search.fromNumber = integerOf(form.printingFrom);
    search.toNumber = integerOf(form.printingTo);
    if (search.fromNumber < 1) search.fromNumber = 1;
    if (search.fromNumber > search.toNumber) search.toNumber = search.fromNumber;
}

// Each sink builds only what it keeps of a hit: most hits of a wide search
// are only counted.
struct Hits {
    ResultListSink& list;
    HitSink* also;  // none for a search that only fills the list
    void startPlace(const HitPlace& place) {
        if (also) also->startPlace(place);
    }
    void add(const Hit& hit) {
        list.addHit(hit);
        if (also) also->addHit(hit);
    }
    void addEvery(const Hit& first, int last) {
        list.addEvery(first, last);
        if (also) also->addEvery(first, last);
    }
};

// Hands on every group start that fits, in ascending position. Of the
// special positions a second-state pass filters, none is ever a hit.
void searchPass(const SearchForm& form, const GroupFilter& filter, const SearchParts& parts, const OvalTable& ovals,
                const SecondStates& secondStates, bool secondStatePass, Hits& hits) {
    const LoaderState& loader = parts.loader.loader;
    const FrameTable& frames = parts.loader.frames;
    const GroupRange range{loader.sheetCount, loader.specialCount, form.stampCount, secondStatePass};

    const PrintingPicture picture{ovals, frames, secondStates};
    const HitPlace place{form.value, loader.printingLabel, loader.sheetCount, form.stampCount, secondStatePass};
    hits.startPlace(place);
    const bool everyStartFits = fitsEveryStart(filter, secondStatePass);
    for (const PositionSpan& span : groupStarts(range)) {
        if (everyStartFits) {
            if (span.first <= span.last) hits.addEvery(Hit{place, ovals, frames, span.first}, span.last);
            continue;
        }
        for (int p = span.first; p <= span.last; ++p)
            if (groupFits(filter, picture, p, secondStatePass)) hits.add(Hit{place, ovals, frames, p});
    }
}

// The sheets' entries that hold a second state, kept as they stand and put
// back once the printing has been searched: the states are split in the
// loader's own table, which carries on into the printings that follow, so
// those must not depend on whether this one was searched. Nothing but a
// split ever sets omAlt and ofAlt there, so they go back to empty.
class SplitEntriesKept {
public:
    explicit SplitEntriesKept(OvalTable& table) : table_(table) {
        for (std::size_t p = 1; p <= kLastSheetPosition; ++p) {
            const std::string_view om = table[p].om;
            if (findInShort(om, '/') >= om.size()) continue;
            kept_.push_back({p, table[p].om, table[p].of});
            positions_.push_back(p);
        }
    }
    SplitEntriesKept(const SplitEntriesKept&) = delete;
    SplitEntriesKept& operator=(const SplitEntriesKept&) = delete;
    ~SplitEntriesKept() {
        for (Kept& kept : kept_) {
            OvalEntry& entry = table_[kept.position];
            entry.om = std::move(kept.om);
            entry.of = std::move(kept.of);
            entry.omAlt.clear();
            entry.ofAlt.clear();
        }
    }
    bool any() const { return !kept_.empty(); }
    // The positions whose om holds a "/", in ascending order.
    std::span<const std::size_t> positions() const { return positions_; }

private:
    struct Kept {
        std::size_t position;
        FieldText om;
        FieldText of;
    };
    OvalTable& table_;
    std::vector<Kept> kept_;
    std::vector<std::size_t> positions_;
};

constexpr SecondStates kNoSecondStates{};

// First states, then, where the printing records any, the second states.
// Orientations are read through the codes the list shows.
void processPrinting(const SearchForm& form, const GroupFilter& filter, const SearchParts& parts, Hits& hits) {
    OvalTable& ovals = parts.loader.ovals;
    if (!parts.loader.loader.ovalsMayHoldSlash) {
        searchPass(form, filter, parts, ovals, kNoSecondStates, false, hits);
        return;
    }
    const SplitEntriesKept kept(ovals);
    if (!kept.any()) {
        searchPass(form, filter, parts, ovals, kNoSecondStates, false, hits);
        return;
    }
    SecondStates secondStates;
    splitSecondStates(ovals, kept.positions(), secondStates);
    searchPass(form, filter, parts, ovals, secondStates, false, hits);
    takeSecondStates(ovals, secondStates);
    searchPass(form, filter, parts, ovals, secondStates, true, hits);
}

void closeSearch(const SearchForm& form, const SearchParts& parts) {
    closeResults(parts.results);
    parts.loader.loader.searching = false;
    parts.search.listStampCount = form.stampCount;
}

}  // namespace

LoaderEvents watchedLoaderEvents(const SearchForm& form, SearchState& search, SearchWatcher* watcher) {
    LoaderEvents events;
    if (!watcher) return events;
    events.printingHeaderRead = [&form, &search, watcher] {
        search.listStampCount = form.stampCount;
        watcher->printingNamed();
    };
    return events;
}

Text runSearch(const SearchForm& form, const SearchParts& parts, SearchWatcher* watcher, HitSink* also) {
    SearchState& search = parts.search;
    LoaderState& loader = parts.loader.loader;

    setPrintingBounds(form, search);
    Text printingFrom = form.printingFrom;
    setSkipTarget(form.value, printingFrom, search.fromNumber, search.toNumber, loader.skipTarget);
    clearResults(parts.results);
    // A value the file holds no block for searches as an empty block.
    startValuePass(parts.loader, form.value, loader.skipTarget);
    const ScanEnd end = scanEnd(form.value, search.toNumber);
    search.toNumber = end.toNumber;

    const GroupFilter filter = makeGroupFilter(form);
    ResultListSink list(parts.results);
    Hits hits{list, also};
    const LoaderEvents events = watchedLoaderEvents(form, search, watcher);
    for (;;) {
        loader.searching = true;
        if (watcher) watcher->printingStarts();
        loadNextPrinting(parts.loader, form.value, &events);
        correctKnownDataFaults(form.value, loader.nextLabel, parts.loader.ovals);
        // The block's end ends the scan whatever the range says.
        if (search.toNumber < loader.printingNumber || loader.printingNumber == kEndOfBlockNumber) break;
        if (search.fromNumber <= loader.printingNumber && loader.printingNumber != end.leftOut)
            processPrinting(form, filter, parts, hits);
    }
    closeSearch(form, parts);
    if (watcher) watcher->searchEnded();
    return printingFrom;
}

}  // namespace dovudir
