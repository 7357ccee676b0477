#pragma once
// Where a pass over a value's printings starts and ends: some printings are
// recorded as changes against earlier ones, and one printing range runs on
// past its last number. The search and the schema viewer both ask before
// they start the loader.

#include <optional>
#include <span>
#include <string_view>

#include "datafile/printing_key.h"
#include "text/cp865.h"

namespace dovudir {

// How many printings before the wanted one loading has to start; nullopt
// when the printing starts from nothing.
std::optional<int> startPrintingOffset(const PrintingKey& key);

// Sets the loader's skipTarget for value, printing and fromNumber, the
// number of the first printing the pass wants. Printing 10 of "8ø" lives
// under the label "9b-10": for it the printing, fromNumber and toNumber are
// rewritten as well.
void setSkipTarget(std::string_view value, Text& printing, int& fromNumber, int& toNumber, int& skipTarget);

// Where a search's scan ends, for the last number of its range.
struct ScanEnd {
    int toNumber = 0;               // the scan ends at the first printing past it
    std::optional<int> leftOut;     // a printing within the scan that is not searched
};
ScanEnd scanEnd(std::string_view value, int toNumber);

}  // namespace dovudir
