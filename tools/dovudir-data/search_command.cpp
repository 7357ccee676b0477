#include "search_command.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

#include "datatool/damage_report.h"
#include "datatool/quiet_console.h"
#include "form/field_rules.h"
#include "form/form_field.h"
#include "form/form_search.h"
#include "form/key_loop.h"
#include "search/hit_sink.h"
#include "search/search.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr int kUnreadable = 1;
constexpr int kRefused = 2;

struct Refusal {
    std::string message;
};

// Prints every hit as the list would show it and keeps the list's counts.
class PrintingSink : public HitSink {
public:
    void addHit(const ResultLineFields&, const Text& line) override {
        std::cout << cp865ToUtf8(trimRight(line)) << "\n";
    }
};

// The orientation codes the list draws as glyphs; it shows others as a blank.
Text orientationLetter(const Text& code) {
    return code == "R" || code == "O" || code == "T" || code == "U" ? code : Text();
}

// One row per hit, a column per piece of its line. Code page 865 puts the
// glyphs of codes 9, 10 and 13 where UTF-8 would have a tab or a line end,
// so no field can split a row.
class TsvSink : public HitSink {
public:
    explicit TsvSink(int stampCount) : stampCount_(static_cast<std::size_t>(stampCount)) {
        Text header = "Tryk\t2. tilstand\tArk\tPos\tTil\tRamme?";
        for (std::size_t k = 1; k <= stampCount_; ++k) {
            const Text n = decimal(static_cast<int>(k));
            header += "\tRetning " + n + "\tRM " + n + "\tOM " + n + "\tOM? " + n + "\tOF " + n;
        }
        std::cout << header << "\n";
    }

    void addHit(const ResultLineFields& hit, const Text&) override {
        std::vector<Text> cells = {hit.printing,  hit.secondState ? Text("→"_cp) : Text(),
                                   hit.sheetMark, hit.special ? Text("+") : hit.firstPosition,
                                   hit.lastPosition, hit.frameUnknown ? Text("?") : Text()};
        for (std::size_t k = 0; k < stampCount_; ++k) {
            // A leading "?" marks an oval type as unknown.
            const bool unknown = hit.om[k].starts_with('?');
            cells.insert(cells.end(), {orientationLetter(hit.orientation[k]), hit.rm[k],
                                       unknown ? hit.om[k].substr(1) : hit.om[k], unknown ? Text("?") : Text(),
                                       hit.of[k]});
        }
        // Each cell on its own: the tab itself is not a code page 865 text.
        std::string row = cp865ToUtf8(trimmed(cells[0]));
        for (std::size_t i = 1; i < cells.size(); ++i) row += "\t" + cp865ToUtf8(trimmed(cells[i]));
        std::cout << row << "\n";
    }

private:
    static Text trimmed(const Text& text) {
        const Text right = trimRight(text);
        return right.substr(std::min(right.size(), right.find_first_not_of(' ')));
    }
    std::size_t stampCount_;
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

struct Options {
    std::string file;
    std::string value;
    std::optional<std::string> from, to, stamps, pos;
    std::map<FieldKind, std::string> stampLists;
    bool excludeUnknown = false;
    bool tsv = false;
};

Options parse(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--exclude-unknown") {
            options.excludeUnknown = true;
            continue;
        }
        if (!arg.starts_with("--")) {
            if (!options.file.empty()) throw Refusal{"unexpected argument '" + arg + "'"};
            options.file = arg;
            continue;
        }
        if (i + 1 == args.size()) throw Refusal{arg + " needs a value"};
        const std::string& given = args[++i];
        if (arg == "--value") options.value = given;
        else if (arg == "--from") options.from = given;
        else if (arg == "--to") options.to = given;
        else if (arg == "--stamps") options.stamps = given;
        else if (arg == "--pos") options.pos = given;
        else if (arg == "--format") {
            if (given != "text" && given != "tsv") throw Refusal{"--format: text or tsv"};
            options.tsv = given == "tsv";
        }
        else {
            bool known = false;
            for (const StampOption& option : kStampOptions)
                if (arg == option.name) {
                    options.stampLists[option.field] = given;
                    known = true;
                }
            if (!known) throw Refusal{"unknown option '" + arg + "'"};
        }
    }
    if (options.file.empty()) throw Refusal{"search needs a FILE"};
    if (options.value.empty()) throw Refusal{"search needs --value"};
    return options;
}

// A text is taken only when the form's entry rules store it unchanged; an
// empty one the form never enters.
void requireHeld(std::string_view option, const Text& given, bool held) {
    if (held && !given.empty()) return;
    throw Refusal{std::string(option) + ": the form does not hold \"" + cp865ToUtf8(given) + "\""};
}

std::vector<Text> splitItems(const std::string& list) {
    std::vector<Text> items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        items.push_back(utf8ToCp865(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) return items;
        start = comma + 1;
    }
}

// The item as the form keeps it: "·" for not given, "÷" for without.
Text storedItem(const Text& item) {
    if (item.empty()) return Text(kEmptyMark);
    if (item == "-") return Text("÷"_cp);
    return item;
}

// A fresh program state's form, filled from the options as a user would
// fill it in.
void fillForm(ProgramState& state, const Options& options) {
    SearchForm& form = state.form;
    resetStampRows(state);
    form.stampCount = 1;
    form.includeUnknownOvals = options.excludeUnknown ? 0 : 1;
    state.results.foundCount = -1;

    form.value = utf8ToCp865(options.value);
    selectValue(state.form, state.catalogue, state.screen);
    if (state.catalogue.valueKnown == 0) throw Refusal{"unknown value \"" + options.value + "\""};
    const Text& lastPrinting = state.catalogue.lastPrinting;
    if (options.from) {
        const Text from = utf8ToCp865(*options.from);
        const PrintingEntry entry = enterPrintingFrom(from, lastPrinting);
        requireHeld("--from", from, entry.range.from == from);
        // Only the start: typing it on the form would set the end too.
        form.printingFrom = entry.range.from;
    }
    if (options.to) {
        const Text to = utf8ToCp865(*options.to);
        const PrintingEntry entry = enterPrintingTo(to, form.printingFrom, lastPrinting);
        requireHeld("--to", to, entry.range.to == to);
        form.printingTo = entry.range.to;
    }
    if (options.stamps) {
        if (*options.stamps != "1" && *options.stamps != "2" && *options.stamps != "3")
            throw Refusal{"--stamps: 1, 2 or 3"};
        form.stampCount = std::stoi(*options.stamps);
    }
    if (options.pos) {
        const Text pos = utf8ToCp865(*options.pos);
        // The ø key reaches the form as "*".
        const std::optional<StampPositions> positions =
            enterPositions(pos == "ø"_cp ? Text("*") : pos, 0, form.stampCount);
        requireHeld("--pos", pos, positions && (*positions)[0] == pos);
        for (std::size_t k = 0; k < positions->size(); ++k) form.stamps[k].pos = (*positions)[k];
    }
    for (const StampOption& option : kStampOptions) {
        const auto given = options.stampLists.find(option.field);
        if (given == options.stampLists.end()) continue;
        const std::vector<Text> items = splitItems(given->second);
        if (items.size() > 3) throw Refusal{"at most three texts, one per stamp: '" + given->second + "'"};
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Text item = storedItem(items[k]);
            const StampEntry entry = enterStampText(option.field, item);
            requireHeld(option.name, item, !entry.refused && entry.text == item);
            fieldText(form, {option.field, static_cast<int>(k)}) = entry.text;
        }
    }
}

}  // namespace

int runSearchCommand(const std::vector<std::string>& args) {
    QuietConsole console;
    Options options;
    try {
        options = parse(args);
    } catch (const Refusal& refusal) {
        std::cerr << "dovudir-data: " << refusal.message << "\n";
        return kRefused;
    }
    ProgramState state(console, ".");
    if (!state.dataFile.open(options.file, DataFile::Mode::readOnly)) {
        std::cerr << "dovudir-data: " << options.file << ": cannot be opened\n";
        return kUnreadable;
    }
    try {
        fillForm(state, options);
    } catch (const Refusal& refusal) {
        std::cerr << "dovudir-data: " << refusal.message << "\n";
        return kRefused;
    }
    snapPrintingRange(state.form);
    PrintingSink printer;
    std::optional<TsvSink> table;
    if (options.tsv) table.emplace(state.form.stampCount);
    try {
        runFormSearch(state, table ? static_cast<HitSink&>(*table) : printer);
    } catch (const DamagedRecord& damaged) {
        std::cout.flush();
        return reportDamagedRecord(std::cerr, options.file, damaged);
    }
    // The row count is the count: a table ends with its last hit.
    if (table) return std::cout.flush() ? 0 : kUnreadable;
    const ResultState& results = state.results;
    std::cout << cp865ToUtf8(trimRight(results.resultLines[static_cast<std::size_t>(results.listedCount)])) << "\n"
              << results.foundCount << " fundet\n";
    return std::cout.flush() ? 0 : kUnreadable;
}

}  // namespace dovudir
