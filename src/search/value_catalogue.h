#pragma once
// The fixed catalogue of the values: names, last printings, the two
// stamp colours, and the joint printings that printing ranges snap to.

#include <span>
#include <string_view>

#include "state/result_state.h"
#include "state/search_form.h"

namespace dovudir {

class Screen;

struct CatalogueValue {
    std::string_view value;
    std::string_view firstPrinting;  // the label a full range starts at
    std::string_view lastPrinting;
    int centreColour;  // palette register 5
    int frameColour;   // palette register 6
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

// Normalizes form.value, sets catalogue.valueKnown and lastPrinting, the
// form's printing range and palette registers 5 and 6.
void selectValue(SearchForm& form, CatalogueState& catalogue, Screen& screen);
// Widens the form's printing range so that it never splits a joint printing.
void snapPrintingRange(SearchForm& form);
void snapPrintingRange(std::string_view value, Text& printingFrom, Text& printingTo);

}  // namespace dovudir
