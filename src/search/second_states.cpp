#include "search/second_states.h"

namespace dovudir {

namespace {

// Cuts text at its first "/" and returns what followed it.
Text cutAtSlash(Text& text, std::size_t at) {
    Text rest = text.substr(at + 1);
    text.resize(at);
    return rest;
}

}  // namespace

bool holdsSecondStates(const OvalTable& ovals) {
    for (std::size_t p = 1; p <= kLastSheetPosition; ++p)
        for (char c : ovals[p].om)
            if (c == '/') return true;
    return false;
}

bool splitSecondStates(OvalTable& ovals, SecondStates& split) {
    bool any = false;
    split.fill(false);
    for (std::size_t p = 1; p <= kLastSheetPosition; ++p) {
        OvalEntry& oval = ovals[p];
        oval.omAlt.clear();
        oval.ofAlt.clear();
        const std::size_t omSlash = oval.om.find('/');
        if (omSlash == Text::npos) continue;
        oval.omAlt = cutAtSlash(oval.om, omSlash);
        // An OF is split only where the oval type has two states.
        const std::size_t ofSlash = oval.of.find('/');
        if (ofSlash != Text::npos) oval.ofAlt = cutAtSlash(oval.of, ofSlash);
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
