/*
 * Works out how far before a wanted printing the loader has to begin, so that a printing recorded
 * as changes has its forerunners read first. startPrintingOffset looks up value and printing
 * joined as one key, and setSkipTarget subtracts the result from the first wanted number. One key
 * is caught before that lookup, because its data sit under another label.
 */
#include "search/start_printing_table.h"

#include <array>

#include "text/cp865.h"

namespace dovudir {

namespace {

struct StartRow {
    std::string_view key;
    int printingsBefore;
};

// Printings whose data are recorded as changes against earlier printings.
constexpr std::array kStartPrintings = {
    StartRow{"2s4"_cp, 1},     StartRow{"2s8"_cp, 1},     StartRow{"4s5"_cp, 1},
    StartRow{"4s7"_cp, 1},     StartRow{"4s8"_cp, 2},     StartRow{"4s12"_cp, 2},
    StartRow{"4s13"_cp, 2},    StartRow{"4s9"_cp, 3},     StartRow{"3ø27"_cp, 1},
    StartRow{"3ø28"_cp, 2},    StartRow{"4ø7"_cp, 1},     StartRow{"4ø11b"_cp, 1},
    StartRow{"4ø23"_cp, 1},    StartRow{"4ø42"_cp, 1},    StartRow{"4ø95"_cp, 1},
    StartRow{"4ø124"_cp, 1},   StartRow{"4ø127"_cp, 1},   StartRow{"4ø129"_cp, 1},
    StartRow{"4ø130"_cp, 2},   StartRow{"8ø2"_cp, 1},     StartRow{"8ø6"_cp, 1},
    StartRow{"8ø9b-10"_cp, 1}, StartRow{"8ø29"_cp, 1},    StartRow{"8ø48"_cp, 1},
    StartRow{"8ø121"_cp, 1},   StartRow{"12ø2"_cp, 1},    StartRow{"16ø33A"_cp, 1},
    StartRow{"16ø33B"_cp, 1},  StartRow{"25ø13"_cp, 1},
};

// Printing 10 of "8ø" is held together with 9b under one label.
constexpr std::string_view kJointTenKey = "8ø10"_cp;
constexpr std::string_view kJointTenLabel = "9b-10";
constexpr int kJointTenNumber = 9;

}  // namespace

// The key is compared whole, letters included: "16ø33A" is found, while "16ø33" is not and gives
// nullopt.
std::optional<int> startPrintingOffset(std::string_view value, std::string_view printing) {
    const Text key = Text(value) + Text(printing);
    for (const StartRow& row : kStartPrintings)
        if (row.key == key) return row.printingsBefore;
    return std::nullopt;
}

void setSkipTarget(std::string_view value, Text& printing, int& fromNumber, int& toNumber, int& skipTarget) {
    if (Text(value) + printing == kJointTenKey) {
        printing = Text(kJointTenLabel);
        fromNumber = kJointTenNumber;
        toNumber = kJointTenNumber;
        skipTarget = kJointTenNumber;
        return;
    }
    // A printing that is not in the table counts as 0 back, so the target is fromNumber itself;
    // "4s8" with fromNumber 8 gives 8 - 2 = 6.
    skipTarget = fromNumber - startPrintingOffset(value, printing).value_or(0);
}

}  // namespace dovudir
