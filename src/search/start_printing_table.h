#pragma once
// Where loading has to start for a wanted printing: some printings are
// recorded as changes against earlier ones. The search and the schema
// viewer both ask before they start the loader.

#include <optional>
#include <string_view>

namespace dovudir {

struct ProgramState;

// How many printings before the wanted one loading has to start, for a
// combined key (value text followed by printing text); nullopt when the
// printing starts from nothing.
std::optional<int> startPrintingOffset(std::string_view value, std::string_view printing);

// Sets loader.skipTarget for form.value, form.printingFrom and
// search.fromNumber. Printing 10 of "8ø" lives under the label "9b-10": for
// it printingFrom, fromNumber and toNumber are rewritten as well.
void setSkipTarget(ProgramState& state);

}  // namespace dovudir
