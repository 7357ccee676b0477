#pragma once
// Where loading has to start for a wanted printing: some printings are
// recorded as changes against earlier ones. The search and the schema
// viewer both ask before they start the loader.

#include <optional>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {


// How many printings before the wanted one loading has to start, for a
// combined key (value text followed by printing text); nullopt when the
// printing starts from nothing.
std::optional<int> startPrintingOffset(std::string_view value, std::string_view printing);

// Sets the loader's skipTarget for value, printing and fromNumber, the
// number of the first printing the pass wants. Printing 10 of "8ø" lives
// under the label "9b-10": for it the printing, fromNumber and toNumber are
// rewritten as well.
void setSkipTarget(std::string_view value, Text& printing, int& fromNumber, int& toNumber, int& skipTarget);

}  // namespace dovudir
