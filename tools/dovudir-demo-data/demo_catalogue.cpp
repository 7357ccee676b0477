// Which printings each value has and how the data file labels them.

#include <algorithm>

#include "demo_data.h"
#include "schema/schema_tables.h"
#include "search/start_printing_table.h"
#include "text/text_helpers.h"

namespace dovudir::demo {

namespace {

// The catalogue keeps its tables to itself, so the generator holds a copy of
// the values, last printings and joint printings; the demonstration-data
// tests hold the copy to the program's catalogue.

// Joint printings: two printing numbers held as one printing.
struct JointPrinting {
    std::string_view value;
    int lower;
};

constexpr JointPrinting kJointPrintings[] = {
    {"4s", 2},    {"4ø"_cp, 4},   {"4ø"_cp, 96},  {"4ø"_cp, 101},
    {"4ø"_cp, 112}, {"8ø"_cp, 9}, {"8ø"_cp, 103}, {"50ø"_cp, 12},
};

constexpr DemoValue kValues[] = {
    {"2s", 9},       {"3s", 5},      {"4s", 13},     {"8s", 4},      {"16s", 2},
    {"48s", 1},      {"3ø"_cp, 28},  {"4ø"_cp, 130}, {"5ø"_cp, 4},   {"8ø"_cp, 121},
    {"12ø"_cp, 32},  {"16ø"_cp, 33}, {"20ø"_cp, 7},  {"25ø"_cp, 13}, {"50ø"_cp, 14},
    {"100ø"_cp, 11}, {"1c", 10},     {"3c", 9},      {"4c", 4},      {"5c", 8},
    {"7c", 2},       {"10c", 8},     {"12c", 2},     {"14c", 1},     {"50c", 2},
};

bool isJointLower(std::string_view value, int number) {
    return std::any_of(std::begin(kJointPrintings), std::end(kJointPrintings),
                       [&](const JointPrinting& j) { return j.value == value && j.lower == number; });
}

// Sub-printings such as "3a" and "3b" are the labels the schema tables keep as typed.
std::vector<Text> subPrintings(std::string_view value, int number) {
    std::vector<Text> labels;
    for (std::string_view key : keptLabels()) {
        if (key.size() <= value.size() || key.substr(0, value.size()) != value) continue;
        std::string_view printing = key.substr(value.size());
        if (printing.front() >= '0' && printing.front() <= '9' && integerOf(printing) == number)
            labels.emplace_back(printing);
    }
    return labels;
}

}  // namespace

std::span<const DemoValue> demoValues() { return kValues; }

std::vector<Text> printingLabels(std::string_view value, int lastPrinting) {
    std::vector<Text> labels;
    for (int number = 1; number <= lastPrinting; ++number) {
        std::vector<Text> subs = subPrintings(value, number);
        if (subs.empty()) subs.push_back(decimal(number));
        if (isJointLower(value, number)) {
            // The upper number is held by the last printing of the lower one.
            subs.back() += "-" + decimal(number + 1);
            labels.insert(labels.end(), subs.begin(), subs.end());
            ++number;
            continue;
        }
        labels.insert(labels.end(), subs.begin(), subs.end());
    }
    return labels;
}

bool recordedAsChanges(std::string_view value, std::string_view label) {
    return startPrintingOffset(value, label).has_value() || needsExtraLoad(value, label);
}

}  // namespace dovudir::demo
