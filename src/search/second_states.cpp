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

void splitSecondStates(OvalTable& ovals, std::span<const std::size_t> positions, SecondStates& split) {
    split.fill(false);
    for (const std::size_t p : positions) {
        OvalEntry& oval = ovals[p];
        const std::size_t omSlash = findInShort(oval.om, '/');
        oval.omAlt = cutAtSlash(oval.om, omSlash);
        // An OF is split only where the oval type has two states.
        oval.ofAlt.clear();
        const std::size_t ofSlash = findInShort(oval.of, '/');
        if (ofSlash != oval.of.size()) oval.ofAlt = cutAtSlash(oval.of, ofSlash);
        split[p] = true;
    }
}

void takeSecondStates(OvalTable& ovals, const SecondStates& split) {
    for (std::size_t p = 1; p <= kLastSheetPosition; ++p) {
        if (!split[p]) continue;
        ovals[p].om = ovals[p].omAlt;
        ovals[p].of = ovals[p].ofAlt;
    }
}

}  // namespace dovudir
