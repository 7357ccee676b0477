#include "search/start_printing_table.h"

#include <array>

#include "text/cp865.h"

namespace dovudir {

namespace {

struct StartRow {
    PrintingKey key;
    int printingsBefore;
};

// Printings whose data are recorded as changes against earlier printings.
constexpr std::array kStartPrintings = {
    StartRow{{"2s", "4"}, 1},        StartRow{{"2s", "8"}, 1},        StartRow{{"4s", "5"}, 1},
    StartRow{{"4s", "7"}, 1},        StartRow{{"4s", "8"}, 2},        StartRow{{"4s", "12"}, 2},
    StartRow{{"4s", "13"}, 2},       StartRow{{"4s", "9"}, 3},        StartRow{{"3ø"_cp, "27"}, 1},
    StartRow{{"3ø"_cp, "28"}, 2},    StartRow{{"4ø"_cp, "7"}, 1},     StartRow{{"4ø"_cp, "11b"}, 1},
    StartRow{{"4ø"_cp, "23"}, 1},    StartRow{{"4ø"_cp, "42"}, 1},    StartRow{{"4ø"_cp, "95"}, 1},
    StartRow{{"4ø"_cp, "124"}, 1},   StartRow{{"4ø"_cp, "127"}, 1},   StartRow{{"4ø"_cp, "129"}, 1},
    StartRow{{"4ø"_cp, "130"}, 2},   StartRow{{"8ø"_cp, "2"}, 1},     StartRow{{"8ø"_cp, "6"}, 1},
    StartRow{{"8ø"_cp, "9b-10"}, 1}, StartRow{{"8ø"_cp, "29"}, 1},    StartRow{{"8ø"_cp, "48"}, 1},
    StartRow{{"8ø"_cp, "121"}, 1},   StartRow{{"12ø"_cp, "2"}, 1},    StartRow{{"16ø"_cp, "33A"}, 1},
    StartRow{{"16ø"_cp, "33B"}, 1},  StartRow{{"25ø"_cp, "13"}, 1},
};

// A printing held together with the one before it under a label of its own:
// the pass starts, and ends, at that label's number.
struct JointLabelRow {
    PrintingKey key;
    std::string_view label;
    int number;
};

constexpr std::array kJointLabels = {
    JointLabelRow{{"8ø"_cp, "10"}, "9b-10", 9},
};

// A range that ends at toNumber runs on to the block's end (no printing
// number ends the scan early), leaving one printing within it out.
struct OpenEndRow {
    std::string_view value;
    int toNumber;
    int leftOut;
};

constexpr std::array kOpenEnds = {
    OpenEndRow{"4s", 12, 13},
};

constexpr int kOpenEnd = 999;

}  // namespace

std::optional<int> startPrintingOffset(const PrintingKey& key) {
    for (const StartRow& row : kStartPrintings)
        if (row.key == key) return row.printingsBefore;
    return std::nullopt;
}

void setSkipTarget(std::string_view value, Text& printing, int& fromNumber, int& toNumber, int& skipTarget) {
    const PrintingKey key{value, printing};
    for (const JointLabelRow& row : kJointLabels) {
        if (row.key != key) continue;
        printing = Text(row.label);
        fromNumber = row.number;
        toNumber = row.number;
        skipTarget = row.number;
        return;
    }
    skipTarget = fromNumber - startPrintingOffset(key).value_or(0);
}

ScanEnd scanEnd(std::string_view value, int toNumber) {
    for (const OpenEndRow& row : kOpenEnds)
        if (row.value == value && row.toNumber == toNumber) return {kOpenEnd, row.leftOut};
    return {toNumber, std::nullopt};
}

}  // namespace dovudir
