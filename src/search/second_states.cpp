#include "search/second_states.h"

#include "text/text_helpers.h"

namespace dovudir {

namespace {

// Cuts text at the "/" at `at` and returns what followed it.
FieldText cutAtSlash(FieldText& text, std::size_t at) {
    FieldText rest(text.view().substr(at + 1));
    text.truncate(at);
    return rest;
}

}  // namespace

bool splitSecondStates(OvalTable& ovals, SecondStates& split) {
    bool any = false;
    split.fill(false);
    for (std::size_t p = 1; p <= kLastSheetPosition; ++p) {
        OvalEntry& oval = ovals[p];
        oval.omAlt.clear();
        oval.ofAlt.clear();
        const std::size_t omSlash = findInShort(oval.om, '/');
        if (omSlash == oval.om.size()) continue;
        oval.omAlt = cutAtSlash(oval.om, omSlash);
        // An OF is split only where the oval type has two states.
        const std::size_t ofSlash = findInShort(oval.of, '/');
        if (ofSlash != oval.of.size()) oval.ofAlt = cutAtSlash(oval.of, ofSlash);
        split[p] = true;
        any = true;
    }
    return any;
}

void takeSecondStates(OvalTable& ovals, const SecondStates& split) {
    for (std::size_t p = 1; p <= kLastSheetPosition; ++p) {
        if (!split[p]) continue;
        ovals[p].om = ovals[p].omAlt;
        ovals[p].of = ovals[p].ofAlt;
    }
}

}  // namespace dovudir
