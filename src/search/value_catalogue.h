#pragma once
// The fixed catalogue of the values: names, last printings, the two
// stamp colours, and the joint printings that printing ranges snap to.

#include <optional>
#include <span>
#include <string_view>

#include "state/result_state.h"
#include "state/search_form.h"

namespace dovudir {

struct CatalogueValue {
    std::string_view value;
    std::string_view firstPrinting;  // the label a full range starts at
    std::string_view lastPrinting;
    int centreColour;  // palette register 5
    int frameColour;   // palette register 6
};

// A value's two stamp colours as 6-bit EGA values, for palette registers 5 and 6.
struct ValueColours {
    int centre;
    int frame;
};

// Consecutive printings that the data file holds as one printing.
struct JointPrinting {
    std::string_view value;
    std::string_view lower;
    std::string_view upper;
};

// The catalogue as it stands, for the demonstration data and its tests:
// every value in its order, and the joint printings.
std::span<const CatalogueValue> catalogueValues();
std::span<const JointPrinting> jointPrintings();

// Normalizes form.value, sets catalogue.valueKnown and lastPrinting and the
// form's printing range, and gives the value's colours for whoever shows
// them; none for an unknown value, whose stamp picture keeps the colours of
// the last known one.
std::optional<ValueColours> selectValue(SearchForm& form, CatalogueState& catalogue);
// Widens the form's printing range so that it never splits a joint printing.
void snapPrintingRange(SearchForm& form);
void snapPrintingRange(std::string_view value, Text& printingFrom, Text& printingTo);

}  // namespace dovudir
