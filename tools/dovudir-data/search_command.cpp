#include "search_command.h"

#include <array>
#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

#include "argument_text.h"
#include "datatool/damage_report.h"
#include "files/open_file.h"
#include "files/utf8_path.h"
#include "form/field_entry.h"
#include "form/form_field.h"
#include "loader_records.h"
#include "search/search.h"
#include "search/value_catalogue.h"
#include "search_output.h"
#include "settings/settings_store.h"
#include "state/result_state.h"
#include "text/text_helpers.h"
#include "tool_files.h"
#include "text/visible_text.h"
#include "xlsx_table.h"

namespace dovudir {

namespace {

// What one search reads and writes.
struct SearchRecords : LoaderRecords {
    SearchForm form;
    FormCursor cursor;
    CatalogueState catalogue;
    Text savedPrintingFrom, savedPrintingTo;
    SearchState search;
    ResultState results;

    SearchParts parts() { return {loaderParts(), search, results}; }
};

// The stamp fields the per-stamp options fill.
struct StampOption {
    std::string_view name;
    FieldKind field;
};
constexpr std::array<StampOption, 4> kStampOptions = {{{"--orientation", FieldKind::frameOrientation},
                                                       {"--rm", FieldKind::frameType},
                                                       {"--om", FieldKind::ovalType},
                                                       {"--of", FieldKind::ofCode}}};

constexpr std::array<OptionSpec, 13> kSearchOptions = {{
    {"--value", "V", "the value, as on the form (4ø, 4o, 2s)"},
    {"--settings", "CFG", "start from the form saved in CFG (RMO-304.CFG)"},
    {"--from", "A", "the first printing"},
    {"--to", "B", "the last printing"},
    {"--stamps", "N", "1 a single stamp, 2 a pair, 3 a strip"},
    {"--pos", "P", "the first stamp's column 1-9, 0, or ø or n"},
    {"--orientation", "L", "frame orientations R, O, T, U, per stamp"},
    {"--rm", "L", "frame types, per stamp"},
    {"--om", "L", "oval types, per stamp"},
    {"--of", "L", "OF codes, per stamp"},
    {"--exclude-unknown", "", "unknown ovals fit no oval criterion (Excl.)"},
    {"--format", "F", "text (the list's lines), tsv or xlsx (whole fields)"},
    {"-o", "FILE", "with --format xlsx: the workbook to write"},
}};

const CommandSpec kSearch = {
    "search", "FILE", 1,
    "Prints every hit of a search and their count. L is a comma-separated\n"
    "list, one text per stamp: empty for not given, - for without, * for with.",
    kSearchOptions};

// A text is taken only when typing its characters as keys stores every
// one of them, as the keys mean it ("d" is "D" in RM, "'" and "ø" are
// "*"); an empty one the form never enters.
void requireHeld(std::string_view option, const Text& given, bool held) {
    if (held && !given.empty()) return;
    throw UsageError{std::string(option) + ": the form does not hold \"" + cp865ToUtf8(given) + "\""};
}

bool keptEveryKey(const TypedEntry& typed, const Text& stored, const Text& given) {
    return !typed.refused && stored.size() == given.size();
}

std::vector<std::string> splitItems(const std::string& list) {
    std::vector<std::string> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        items.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// The printing range from the options, each end typed into its field. The
// start alone leaves the end where it was, the value's last printing,
// though typing it on the form would set the end too. A printing is taken
// only as typed: the field holds digits up to the value's last printing.
void fillRange(const FieldEntryParts& entry, const ParsedOptions& options) {
    SearchForm& form = entry.form;
    if (const auto given = options.get("--from")) {
        const Text from = argumentText("--from", *given);
        const Text end = form.printingTo;
        const TypedEntry typed = typeIntoField(entry, {FieldKind::printingFrom}, from);
        requireHeld("--from", from, !typed.refused && typed.shaped == from && form.printingFrom == from);
        form.printingTo = end;
    }
    if (const auto given = options.get("--to")) {
        const Text to = argumentText("--to", *given);
        const Text from = form.printingFrom;
        const TypedEntry typed = typeIntoField(entry, {FieldKind::printingTo}, to);
        if (typed.shaped == to && !to.empty() && integerOf(to) < integerOf(from))
            throw UsageError{"--to " + *given + " is below --from " + cp865ToUtf8(from)};
        requireHeld("--to", to, !typed.refused && typed.shaped == to && form.printingTo == to);
    }
}

void fillStamps(const FieldEntryParts& entry, const ParsedOptions& options) {
    SearchForm& form = entry.form;
    if (const auto stamps = options.get("--stamps")) {
        if (*stamps != "1" && *stamps != "2" && *stamps != "3") throw UsageError{"--stamps: 1, 2 or 3"};
        form.stampCount = std::stoi(*stamps);
    }
    if (const auto given = options.get("--pos")) {
        const Text pos = argumentText("--pos", *given);
        const TypedEntry typed = typeIntoField(entry, {FieldKind::pos}, pos);
        requireHeld("--pos", pos, keptEveryKey(typed, form.stamps[0].pos, pos));
    }
    for (const StampOption& option : kStampOptions) {
        const auto given = options.get(option.name);
        if (!given) continue;
        const std::vector<std::string> items = splitItems(*given);
        if (items.size() > 3) throw UsageError{"at most three texts, one per stamp: '" + *given + "'"};
        for (std::size_t k = 0; k < items.size(); ++k) {
            const FormField field{option.field, static_cast<int>(k)};
            const Text item = argumentText(option.name, items[k]);
            // An empty text is the tool's way to say "not given".
            if (item.empty()) {
                fieldText(form, field) = kEmptyMark;
                continue;
            }
            const TypedEntry typed = typeIntoField(entry, field, item);
            requireHeld(option.name, item, keptEveryKey(typed, fieldText(form, field), item));
        }
    }
}

// The value typed into its field, which selects it; nobody sees its colours here.
void typeValue(const FieldEntryParts& entry, const Text& value) {
    const TypedEntry typed = typeIntoField(entry, {FieldKind::value}, value);
    if (!keptEveryKey(typed, entry.form.value, value) || !entry.catalogue.valueKnown)
        throw UsageError{"unknown value \"" + cp865ToUtf8(value) + "\""};
}

// The form a fresh program shows, or the one a settings file saved, then
// the options' fields as a user would type them.
void fillForm(SearchRecords& records, const ParsedOptions& options) {
    SearchForm& form = records.form;
    const FieldEntryParts entry{form, records.cursor, records.catalogue, records.loader};
    const auto settings = options.get("--settings");
    const auto value = options.get("--value");
    if (settings) {
        SettingsStore(pathFromUtf8(*settings)).read(form, records.savedPrintingFrom, records.savedPrintingTo, records.ioErrorFlag);
        if (value) typeValue(entry, argumentText("--value", *value));
        else selectValue(form, records.catalogue);
        // The saved range as the program takes it back at start-up.
        form.printingFrom = records.savedPrintingFrom;
        form.printingTo = records.savedPrintingTo;
    } else {
        if (!value) throw UsageError{"search needs --value or --settings"};
        resetStampRows(form);
        form.stampCount = 1;
        typeValue(entry, argumentText("--value", *value));
    }
    form.includeUnknownOvals = !options.has("--exclude-unknown");
    records.results.foundCount = -1;
    if (!records.catalogue.valueKnown) throw UsageError{"unknown value \"" + cp865ToUtf8(form.value) + "\""};
    fillRange(entry, options);
    fillStamps(entry, options);
}

// A settings file is read leniently, but one that is not there is a mistake.
void requireSettingsFile(const ParsedOptions& options) {
    const auto settings = options.get("--settings");
    if (!settings) return;
    const std::filesystem::path file = pathFromUtf8(*settings);
    const OpenedFile opened = openRegularFile(file, FileAccess::read);
    if (!opened) throw UsageError{"--settings: " + opened.failure->message(file)};
}

// A workbook is a binary file: it goes to the file -o names, never to the
// standard output, and never over an input.
std::optional<std::string> workbookPathOf(const ParsedOptions& options, const std::string& format,
                                          const std::string& dataFile) {
    const std::optional<std::string> path = options.get("-o");
    if (format != "xlsx") {
        if (path) throw UsageError{"-o is for --format xlsx; text and tsv go to the standard output"};
        return std::nullopt;
    }
    if (!xlsxBuiltIn()) throw UsageError{"--format xlsx: not built in (this dovudir-data was built without libxlsxwriter)"};
    if (!path) throw UsageError{"--format xlsx needs -o FILE"};
    for (const auto& input : {std::optional<std::string>(dataFile), options.get("--settings")})
        if (input && namesSameFile(*path, *input)) throw UsageError{"-o " + *path + " is " + *input + " itself; nothing written"};
    return path;
}

}  // namespace

const CommandSpec& searchCommandSpec() { return kSearch; }

int runSearchCommand(const ParsedOptions& options) {
    const std::string& file = options.operands[0];
    const std::string format = options.get("--format").value_or("text");
    if (format != "text" && format != "tsv" && format != "xlsx")
        throw UsageError{"--format " + format + ": text, tsv or xlsx"};
    const std::optional<std::string> workbookPath = workbookPathOf(options, format, file);
    requireSettingsFile(options);
    SearchRecords records;
    // One search, so the block's lines are never read a second time.
    records.loader.keepBlockLines = false;
    const auto opened = openDataFileToRead(records.dataFile, file);
    if (auto* error = std::get_if<std::string>(&opened)) {
        std::cerr << "dovudir-data: " << visibleText(*error) << "\n";
        return 1;
    }
    fillForm(records, options);
    snapPrintingRange(records.form);
    OutputPieces out;
    ShownLineSink printer(out);
    std::optional<TsvSink> table;
    std::optional<XlsxTable> workbook;
    if (format == "tsv") table.emplace(out, records.form.stampCount);
    if (workbookPath) workbook.emplace(records.form.stampCount);
    HitSink& sink = workbook ? static_cast<HitSink&>(*workbook) : table ? static_cast<HitSink&>(*table) : printer;
    try {
        // Nobody watches the search: it shows no progress.
        records.form.printingFrom = runSearch(records.form, records.parts(), nullptr, &sink);
    } catch (const DamagedRecord& damaged) {
        out.flush();
        std::cout.flush();
        return reportDamagedRecord(std::cerr, file, damaged);
    }
    // The row count is the count: a table ends with its last hit. The text
    // prints every hit, so its closing line never says some are left out.
    out.flush();
    if (workbook) {
        if (const auto error = workbook->writeTo(*workbookPath)) {
            std::cerr << "dovudir-data: " << visibleText(*error) << "\n";
            return 1;
        }
        return 0;
    }
    if (!table) std::cout << "***\n" << records.results.foundCount << " fundet\n";
    return 0;
}

}  // namespace dovudir
