#include "schema/schema_tables.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

#include "datafile/record_codec.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

struct SingleSheetRow {
    std::string_view value;
    std::string_view printing;  // "" for every printing of the value
};

constexpr std::array kSingleSheets = {
    SingleSheetRow{"2s", "3a"},     SingleSheetRow{"3s", "5"},      SingleSheetRow{"8s", ""},
    SingleSheetRow{"16s", ""},      SingleSheetRow{"48s", ""},      SingleSheetRow{"3ø"_cp, ""},
    SingleSheetRow{"5ø"_cp, "2"},   SingleSheetRow{"5ø"_cp, "4"},   SingleSheetRow{"12ø"_cp, ""},
    SingleSheetRow{"16ø"_cp, ""},   SingleSheetRow{"20ø"_cp, "1a"}, SingleSheetRow{"20ø"_cp, "1b"},
    SingleSheetRow{"20ø"_cp, "5"},  SingleSheetRow{"20ø"_cp, "7"},  SingleSheetRow{"25ø"_cp, ""},
    SingleSheetRow{"50ø"_cp, ""},   SingleSheetRow{"100ø"_cp, ""},  SingleSheetRow{"1c", ""},
    SingleSheetRow{"3c", ""},       SingleSheetRow{"4c", ""},       SingleSheetRow{"5c", ""},
    SingleSheetRow{"7c", ""},       SingleSheetRow{"10c", ""},      SingleSheetRow{"12c", ""},
    SingleSheetRow{"14c", ""},      SingleSheetRow{"50c", ""},
};

struct PrintingRow {
    PrintingKey key;
    std::string_view result;
};

constexpr std::array kCaptions = {
    PrintingRow{{"2s", "3"}, "3a"},          PrintingRow{{"4s", "2"}, "2-3"},
    PrintingRow{{"4ø"_cp, "4"}, "4-5"},      PrintingRow{{"4ø"_cp, "11"}, "11a"},
    PrintingRow{{"4ø"_cp, "21"}, "21a"},     PrintingRow{{"4ø"_cp, "96"}, "96-97"},
    PrintingRow{{"4ø"_cp, "101"}, "101-102"}, PrintingRow{{"4ø"_cp, "112"}, "112-113"},
    PrintingRow{{"8ø"_cp, "9"}, "9a"},       PrintingRow{{"8ø"_cp, "33"}, "33a"},
    PrintingRow{{"8ø"_cp, "103"}, "103-104"}, PrintingRow{{"16ø"_cp, "33"}, "33A"},
    PrintingRow{{"20ø"_cp, "1"}, "1a"},      PrintingRow{{"50ø"_cp, "12"}, "12-13"},
    PrintingRow{{"3c", "6"}, "6a"},          PrintingRow{{"10c", "6"}, "6a"},
};

// The viewer shows these printings with the next one loaded on top.
constexpr std::array kExtraLoads = {
    PrintingKey{"2s", "3b"}, PrintingKey{"4s", "12"}, PrintingKey{"4ø"_cp, "11b"},
    PrintingKey{"4ø"_cp, "21b"}, PrintingKey{"8ø"_cp, "9b"}, PrintingKey{"8ø"_cp, "9b-10"},
    PrintingKey{"8ø"_cp, "33b"}, PrintingKey{"16ø"_cp, "33B"}, PrintingKey{"20ø"_cp, "1b"},
    PrintingKey{"3c", "6b"}, PrintingKey{"10c", "6b"},
};

// Lower-casing a typed printing loses the capitals of these labels.
constexpr std::array kCaseFixes = {
    PrintingRow{{"16ø"_cp, "33a"}, "33A"},
    PrintingRow{{"16ø"_cp, "33b"}, "33B"},
};

// The printing texts that are labels of their own (sub-printings): a typed
// one stays as it is.
constexpr std::array kKeptLabels = {
    PrintingKey{"2s", "3a"}, PrintingKey{"2s", "3b"}, PrintingKey{"4ø"_cp, "11a"},
    PrintingKey{"4ø"_cp, "11b"}, PrintingKey{"4ø"_cp, "21a"}, PrintingKey{"4ø"_cp, "21b"},
    PrintingKey{"8ø"_cp, "9a"}, PrintingKey{"8ø"_cp, "9b"}, PrintingKey{"8ø"_cp, "33a"},
    PrintingKey{"8ø"_cp, "33b"}, PrintingKey{"16ø"_cp, "33A"}, PrintingKey{"16ø"_cp, "33B"},
    PrintingKey{"20ø"_cp, "1a"}, PrintingKey{"20ø"_cp, "1b"}, PrintingKey{"3c", "6a"},
    PrintingKey{"3c", "6b"}, PrintingKey{"10c", "6a"}, PrintingKey{"10c", "6b"},
};

// A bare number typed for a printing that exists only as sub-printings.
constexpr std::array kSubPrintings = {
    PrintingRow{{"2s", "3"}, "3a"},       PrintingRow{{"4ø"_cp, "11"}, "11a"},
    PrintingRow{{"4ø"_cp, "21"}, "21a"},  PrintingRow{{"8ø"_cp, "9"}, "9a"},
    PrintingRow{{"8ø"_cp, "10"}, "9b-10"}, PrintingRow{{"8ø"_cp, "33"}, "33a"},
    PrintingRow{{"16ø"_cp, "33"}, "33A"}, PrintingRow{{"20ø"_cp, "1"}, "1a"},
    PrintingRow{{"3c", "6"}, "6a"},       PrintingRow{{"10c", "6"}, "6a"},
};

struct RenumberRow {
    std::string_view name;
    std::string_view shownAs;
};

constexpr std::array kRenumberedSettings = {
    RenumberRow{"18", "5"},   RenumberRow{"18A", "5A"}, RenumberRow{"18B", "5B"},
    RenumberRow{"58", "28"},  RenumberRow{"59", "29"},  RenumberRow{"61", "31"},
    RenumberRow{"69", "39"},  RenumberRow{"71", "41"},  RenumberRow{"72", "42"},
    RenumberRow{"73", "43"},
};

// RF texts name their setting by the data file's number, a dot, and more.
constexpr std::array kRenumberedRfPrefixes = {
    RenumberRow{"18", "5"},  RenumberRow{"58", "28"}, RenumberRow{"59", "29"},
    RenumberRow{"61", "31"}, RenumberRow{"69", "39"}, RenumberRow{"71", "41"},
    RenumberRow{"72", "42"}, RenumberRow{"73", "43"},
};

struct DenominationRow {
    char suffix;
    std::string_view words;
};

constexpr std::array kDenominationWords = {
    DenominationRow{'s', " skilling"},
    DenominationRow{static_cast<char>(kOeByte), " øre"_cp},
    DenominationRow{'c', " cents"},
};

// Values whose caption is not their number followed by the currency's word.
constexpr std::array kOwnValueCaptions = {
    RenumberRow{"1c", "1 cent"},
};

struct FramePatch {
    PrintingKey key;
    int position;
    std::string_view rf;
};

// Two RF texts that the data file holds wrongly for this printing.
constexpr std::array kFramePatches = {
    FramePatch{{"4ø"_cp, "9"}, 65, "/.265"},
    FramePatch{{"4ø"_cp, "9"}, 75, "/.275"},
};

constexpr std::array kOfDisplayPatches = {
    FramePatch{{"16ø"_cp, "8"}, 94, "106/87"},
};

const PrintingRow* findRow(std::span<const PrintingRow> rows, const PrintingKey& key) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const PrintingRow& row) { return row.key == key; });
    return it == rows.end() ? nullptr : &*it;
}

bool holds(std::span<const PrintingKey> keys, const PrintingKey& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

bool isSingleSheet(std::string_view value, std::string_view printing) {
    return std::any_of(kSingleSheets.begin(), kSingleSheets.end(), [&](const SingleSheetRow& row) {
        return row.value == value && (row.printing.empty() || row.printing == printing);
    });
}

void chooseSheet(SchemaView& view, std::string_view value, std::string_view printing) {
    view.sheet = isSingleSheet(value, printing) ? Sheet::single : Sheet::a;
}

Text printingCaption(std::string_view value, std::string_view printing) {
    const PrintingRow* row = findRow(kCaptions, {value, printing});
    return Text(row ? row->result : printing);
}

bool needsExtraLoad(std::string_view value, std::string_view printing) {
    return holds(kExtraLoads, {value, printing});
}

Text normalizeTypedPrinting(std::string_view value, std::string_view typed) {
    Text printing = toLower(typed);
    if (const PrintingRow* row = findRow(kCaseFixes, {value, printing})) printing = Text(row->result);
    std::erase(printing, ' ');
    if (!holds(kKeptLabels, {value, printing}))
        printing = std::to_string(std::llabs(static_cast<long long>(integerOf(printing))));  // no sign
    if (const PrintingRow* row = findRow(kSubPrintings, {value, printing})) printing = Text(row->result);
    return printing;
}

bool hasSubPrintingLabel(std::string_view value, std::string_view printing) {
    return findRow(kSubPrintings, {value, printing}) != nullptr;
}

std::span<const PrintingKey> keptLabels() { return kKeptLabels; }

Text renumberFrameSetName(std::string_view name) {
    for (const RenumberRow& row : kRenumberedSettings)
        if (row.name == name) return Text(row.shownAs);
    return Text(name);
}

Text renumberRf(std::string_view rf) {
    if (rf.size() >= 3 && rf[2] == '.') {
        for (const RenumberRow& row : kRenumberedRfPrefixes)
            if (rf.substr(0, 2) == row.name) return Text(row.shownAs) + Text(rf.substr(2));
    }
    return Text(rf);
}

Text valueCaption(std::string_view value) {
    for (const RenumberRow& row : kOwnValueCaptions)
        if (row.name == value) return Text(row.shownAs);
    if (value.empty()) return "";
    for (const DenominationRow& row : kDenominationWords)
        if (value.back() == row.suffix) return Text(value.substr(0, value.size() - 1)) + Text(row.words);
    return "";
}

void applyViewerDataPatches(FrameTable& frames, std::string_view value, std::string_view printing) {
    for (const FramePatch& patch : kFramePatches)
        if (patch.key == PrintingKey{value, printing}) frames[static_cast<std::size_t>(patch.position)].rf = Text(patch.rf);
}

std::optional<Text> displayedOfOverride(std::string_view value, std::string_view printing, int position) {
    for (const FramePatch& patch : kOfDisplayPatches)
        if (patch.key == PrintingKey{value, printing} && patch.position == position) return Text(patch.rf);
    return std::nullopt;
}

}  // namespace dovudir
