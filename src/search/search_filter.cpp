#include "search/search_filter.h"

#include "search/orientation_code.h"
#include "state/search_form.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr std::string_view kWithout = "÷"_cp;
constexpr std::string_view kWith = "*";
constexpr std::string_view kUnknownOval = "?";

// A one-character frame type names the frame's variant, its second
// character; two characters name the frame type itself.
bool frameTypeFits(const GroupFilter::Criterion& c, std::string_view rm) {
    if (c.wanted.size() == 1) return rm.size() >= 2 && rm[1] == c.wanted[0];
    if (c.wanted.size() == 2) return rm.substr(0, 2) == c.wanted;
    return true;
}

bool exactFits(const GroupFilter::Criterion& c, std::string_view recorded) { return c.wanted == recorded; }

// "2" fits "2", "2a" and "2b" but not "12".
bool ovalTypeFits(const GroupFilter::Criterion& c, std::string_view om) {
    return c.wantedNumber == numberOf(om) && c.wanted.substr(0, 1) == om.substr(0, 1);
}

}  // namespace

struct CriterionRule {
    Text StampRow::*criterion;
    std::string_view (*recorded)(const OvalEntry&, const FrameEntry&);
    bool (*fits)(const GroupFilter::Criterion& wanted, std::string_view recorded);
    bool marksApply;         // "÷" asks for no such data, "*" for some
    bool unknownOvalDecides; // on an unknown oval the "Incl."/"Excl." switch decides alone
};

namespace {

const std::array<CriterionRule, 4> kCriterionRules = {{
    {&StampRow::frameType, [](const OvalEntry&, const FrameEntry& f) -> std::string_view { return f.rm; },
     frameTypeFits, true, false},
    {&StampRow::ofCode, [](const OvalEntry& o, const FrameEntry&) -> std::string_view { return o.of; }, exactFits,
     true, false},
    {&StampRow::ovalType, [](const OvalEntry& o, const FrameEntry&) -> std::string_view { return o.om; },
     ovalTypeFits, true, true},
    {&StampRow::frameOrientation,
     [](const OvalEntry&, const FrameEntry& f) -> std::string_view { return shownOrientation(f.orientation); },
     exactFits, false, false},
}};

bool criterionFits(const GroupFilter::Criterion& c, const GroupFilter::Stamp& stamp, const OvalEntry& oval,
                   const FrameEntry& frame, int p, bool includeUnknownOvals) {
    const CriterionRule& rule = *c.rule;
    if (rule.unknownOvalDecides && oval.om == kUnknownOval) return includeUnknownOvals;
    const std::string_view recorded = rule.recorded(oval, frame);
    if (rule.marksApply && c.wanted == kWithout) return recorded.empty();
    // With a row or column given, a special position never counts as having such data.
    if (rule.marksApply && c.wanted == kWith) return !recorded.empty() && !(p > kLastSheetPosition && stamp.posGiven);
    return rule.fits(c, recorded);
}

}  // namespace

GroupFilter makeGroupFilter(const SearchForm& form) {
    GroupFilter filter;
    const Text& pos = form.stamps[0].pos;
    if (pos == "ø"_cp) filter.line = GroupFilter::Line::upperRow;
    else if (pos == "n") filter.line = GroupFilter::Line::lowerRow;
    else if (pos.size() == 1 && pos[0] >= '0' && pos[0] <= '9') {
        filter.line = GroupFilter::Line::column;
        filter.column = pos[0] - '0';
    }
    filter.stampCount = form.stampCount;
    filter.includeUnknownOvals = form.includeUnknownOvals;
    for (int k = 0; k < form.stampCount && k < 3; ++k) {
        const StampRow& row = form.stamps[static_cast<std::size_t>(k)];
        GroupFilter::Stamp& stamp = filter.stamps[static_cast<std::size_t>(k)];
        stamp.posGiven = row.pos != kEmptyMark;
        // A criterion not given fits every position: it is left out.
        for (const CriterionRule& rule : kCriterionRules) {
            const Text& wanted = row.*rule.criterion;
            if (wanted == kEmptyMark) continue;
            stamp.criteria[static_cast<std::size_t>(stamp.count++)] = {&rule, wanted, numberOf(wanted)};
            filter.anyCriterion = true;
        }
    }
    return filter;
}

bool criteriaFit(const GroupFilter& filter, const PrintingPicture& printing, int p) {
    for (int k = 0; k < filter.stampCount; ++k) {
        const auto at = static_cast<std::size_t>(p + k);
        const GroupFilter::Stamp& stamp = filter.stamps[static_cast<std::size_t>(k)];
        for (int c = 0; c < stamp.count; ++c)
            if (!criterionFits(stamp.criteria[static_cast<std::size_t>(c)], stamp, printing.ovals[at],
                               printing.frames[at], p, filter.includeUnknownOvals))
                return false;
    }
    return true;
}

}  // namespace dovudir
