#include "search/search_filter.h"

#include <array>

#include "search/orientation_code.h"
#include "state/search_form.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr std::string_view kWithout = "÷"_cp;
constexpr std::string_view kWith = "*";
constexpr std::string_view kUnknownOval = "?";

// The sheet row or column chosen by stamp 1's Pos; the other stamps follow it.
bool rowOrColumnFits(const Text& pos, int p) {
    if (pos == "ø"_cp) return (p >= 1 && p <= 10) || (p >= 101 && p <= 110);
    if (pos == "n") return !(p < 91 || (p >= 101 && p <= 190));
    if (pos.size() == 1 && pos[0] >= '0' && pos[0] <= '9') return p % 10 == pos[0] - '0';
    return true;
}

// A pair never starts in column 10, a strip neither in column 9.
bool shapeFits(int stampCount, int p) {
    if (stampCount >= 2 && p % 10 == 0) return false;
    if (stampCount == 3 && p % 10 == 9) return false;
    return true;
}

// A one-character frame type names the frame's variant, its second
// character; two characters name the frame type itself.
bool frameTypeFits(const Text& wanted, const Text& rm) {
    if (wanted.size() == 1) return rm.size() >= 2 && rm[1] == wanted[0];
    if (wanted.size() == 2) return rm.compare(0, 2, wanted) == 0;
    return true;
}

bool exactFits(const Text& wanted, const Text& recorded) { return wanted == recorded; }

// "2" fits "2", "2a" and "2b" but not "12".
bool ovalTypeFits(const Text& wanted, const Text& om) {
    return numberOf(wanted) == numberOf(om) && wanted.substr(0, 1) == om.substr(0, 1);
}

struct CriterionRule {
    Text StampRow::*criterion;
    const Text& (*recorded)(const OvalEntry&, const FrameEntry&);
    bool (*fits)(const Text& wanted, const Text& recorded);
    bool marksApply;         // "÷" asks for no such data, "*" for some
    bool unknownOvalDecides; // on an unknown oval the "Incl."/"Excl." switch decides alone
};

const std::array<CriterionRule, 4> kCriterionRules = {{
    {&StampRow::frameType, [](const OvalEntry&, const FrameEntry& f) -> const Text& { return f.rm; }, frameTypeFits,
     true, false},
    {&StampRow::ofCode, [](const OvalEntry& o, const FrameEntry&) -> const Text& { return o.of; }, exactFits, true,
     false},
    {&StampRow::ovalType, [](const OvalEntry& o, const FrameEntry&) -> const Text& { return o.om; }, ovalTypeFits,
     true, true},
    {&StampRow::frameOrientation, [](const OvalEntry&, const FrameEntry& f) -> const Text& { return shownOrientation(f.orientation); },
     exactFits, false, false},
}};

bool criterionFits(const CriterionRule& rule, const StampRow& stamp, const OvalEntry& oval, const FrameEntry& frame,
                   int p, bool includeUnknownOvals) {
    const Text& wanted = stamp.*rule.criterion;
    if (wanted == kEmptyMark) return true;
    if (rule.unknownOvalDecides && oval.om == kUnknownOval) return includeUnknownOvals;
    const Text& recorded = rule.recorded(oval, frame);
    if (rule.marksApply && wanted == kWithout) return recorded.empty();
    // With a row or column given, a special position never counts as having such data.
    if (rule.marksApply && wanted == kWith) return !recorded.empty() && !(p > kLastSheetPosition && stamp.pos != kEmptyMark);
    return rule.fits(wanted, recorded);
}

}  // namespace

bool groupFits(const SearchForm& form, const PrintingPicture& printing, int p, bool secondStatePass) {
    const int count = form.stampCount;
    if (!rowOrColumnFits(form.stamps[0].pos, p)) return false;
    if (!shapeFits(count, p)) return false;
    if (secondStatePass) {
        bool anySecond = false;
        for (int k = 0; k < count; ++k) anySecond = anySecond || printing.secondStates[static_cast<std::size_t>(p + k)];
        if (!anySecond) return false;
    }
    for (int k = 0; k < count; ++k) {
        const auto at = static_cast<std::size_t>(p + k);
        const StampRow& stamp = form.stamps[static_cast<std::size_t>(k)];
        for (const CriterionRule& rule : kCriterionRules)
            if (!criterionFits(rule, stamp, printing.ovals[at], printing.frames[at], p, form.includeUnknownOvals))
                return false;
    }
    return true;
}

}  // namespace dovudir
