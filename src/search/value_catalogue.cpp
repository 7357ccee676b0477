/*
 * Looks a value up in a fixed table and fills the search form from its row: the full printing
 * range goes into the form, the two colours back to the caller. The value's last character is
 * normalized first, since a row matches only the exact text. Separately, a printing range can be
 * widened so that it takes in both halves of a joint printing.
 */
#include "search/value_catalogue.h"

#include <array>
#include <string_view>

namespace dovudir {

namespace {

// Every value of the stamp issue with its first and last printing and its two
// colours as 6-bit EGA values.
constexpr std::array<CatalogueValue, 25> kCatalogue = {{
    {"2s"_cp, "1", "9", 17, 56}, {"3s"_cp, "1", "5", 40, 56}, {"4s"_cp, "1", "13", 4, 56},
    {"8s"_cp, "1", "4", 32, 56}, {"16s"_cp, "1", "2", 16, 56}, {"48s"_cp, "1", "1", 40, 20},
    {"3ø"_cp, "1", "28", 56, 17}, {"4ø"_cp, "1", "130", 17, 56}, {"5ø"_cp, "1", "4", 17, 4},
    {"8ø"_cp, "1", "121", 4, 56}, {"12ø"_cp, "1", "32", 12, 56}, {"16ø"_cp, "1", "33", 32, 56},
    {"20ø"_cp, "1a", "7", 56, 4}, {"25ø"_cp, "1", "13", 16, 56}, {"50ø"_cp, "1", "14", 40, 20},
    {"100ø"_cp, "1", "11", 20, 56}, {"1c"_cp, "1", "10", 40, 16}, {"3c"_cp, "1", "9", 4, 17},
    {"4c"_cp, "1", "4", 17, 20}, {"5c"_cp, "1", "8", 56, 16}, {"7c"_cp, "1", "2", 20, 40},
    {"10c"_cp, "1", "8", 32, 17}, {"12c"_cp, "1", "2", 16, 28}, {"14c"_cp, "1", "1", 16, 28},
    {"50c"_cp, "1", "2", 40, 40},
}};

// No label stands in two rows of one value, so one pass settles both ends of a range.
constexpr std::array<JointPrinting, 8> kJointPrintings = {{
    {"4s"_cp, "2", "3"},
    {"4ø"_cp, "4", "5"},
    {"4ø"_cp, "96", "97"},
    {"4ø"_cp, "101", "102"},
    {"4ø"_cp, "112", "113"},
    {"8ø"_cp, "9", "10"},
    {"8ø"_cp, "103", "104"},
    {"50ø"_cp, "12", "13"},
}};

// The ø key arrives as "*", and a value from the settings file keeps its case.
void normalizeOe(Text& value) {
    // Only the last character is looked at: "4*" becomes "4ø", as the table spells it.
    for (char mark : {'O', 'o', '*'})
        if (!value.empty() && value.back() == mark) value.back() = "ø"_cp[0];
}

}  // namespace

std::span<const CatalogueValue> catalogueValues() { return kCatalogue; }
std::span<const JointPrinting> jointPrintings() { return kJointPrintings; }

std::optional<ValueColours> selectValue(SearchForm& form, CatalogueState& catalogue) {
    normalizeOe(form.value);
    catalogue.valueKnown = true;
    for (const CatalogueValue& entry : kCatalogue) {
        if (entry.value != form.value) continue;
        catalogue.lastPrinting = Text(entry.lastPrinting);
        form.printingFrom = Text(entry.firstPrinting);
        form.printingTo = catalogue.lastPrinting;
        return ValueColours{entry.centreColour, entry.frameColour};
    }
    // An unknown value gets "0" at both ends, so the range of the value before it does not linger.
    catalogue.lastPrinting = "0";
    form.printingFrom = "0";
    form.printingTo = "0";
    catalogue.valueKnown = false;
    return std::nullopt;
}

void snapPrintingRange(SearchForm& form) { snapPrintingRange(form.value, form.printingFrom, form.printingTo); }

void snapPrintingRange(std::string_view value, Text& printingFrom, Text& printingTo) {
    // Labels are compared as text: for "4ø", 5 to 96 becomes 4 to 97. The two ends can match
    // different rows, so the loop runs on after a match.
    for (const JointPrinting& joint : kJointPrintings) {
        if (joint.value != value) continue;
        if (printingFrom == joint.upper) printingFrom = Text(joint.lower);
        if (printingTo == joint.lower) printingTo = Text(joint.upper);
    }
}

}  // namespace dovudir
