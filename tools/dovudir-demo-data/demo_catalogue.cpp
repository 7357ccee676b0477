// Which printings each value has and how the data file labels them.

#include <algorithm>

#include "demo_data.h"
#include "schema/schema_tables.h"
#include "search/start_printing_table.h"
#include "search/value_catalogue.h"
#include "text/text_helpers.h"

namespace dovudir::demo {

namespace {

bool isJointLower(std::string_view value, int number) {
    const auto joints = jointPrintings();
    return std::any_of(joints.begin(), joints.end(),
                       [&](const JointPrinting& j) { return j.value == value && integerOf(j.lower) == number; });
}

// Sub-printings such as "3a" and "3b" are the labels the schema tables keep as typed.
std::vector<Text> subPrintings(std::string_view value, int number) {
    std::vector<Text> labels;
    for (const PrintingKey& key : keptLabels()) {
        if (key.value != value || key.printing.empty()) continue;
        if (key.printing.front() >= '0' && key.printing.front() <= '9' && integerOf(key.printing) == number)
            labels.emplace_back(key.printing);
    }
    return labels;
}

}  // namespace

std::vector<DemoValue> demoValues() {
    std::vector<DemoValue> values;
    for (const CatalogueValue& entry : catalogueValues()) values.push_back({entry.value, integerOf(entry.lastPrinting)});
    return values;
}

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

bool recordedAsChanges(std::string_view value, std::string_view label, bool followsItsNumber) {
    // A search of its number starts loading at the first printing of that number.
    if (followsItsNumber) return true;
    const auto takenBack = [&](std::string_view from) { return startPrintingOffset({value, from}).has_value(); };
    return takenBack(label) && takenBack(decimal(integerOf(label)));
}

}  // namespace dovudir::demo
