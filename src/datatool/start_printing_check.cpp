/*
 * Finds printings whose ovals depend on what an earlier search left in the table. Records come in
 * file order: a header opens a block, and the lines after it are gathered into printings until the
 * next header or end() closes the block. Closing it tries each text a search could start from,
 * asks setSkipTarget how far back that search goes, replays the skip over the printings and notes
 * a finding for each change-recording printing that loading enters at. Findings gather until addTo
 * copies them out, so end() must come first or the last block is left out.
 */
#include "datatool/start_printing_check.h"

#include <algorithm>
#include <string>
#include <vector>

#include "datafile/loader_lines.h"
#include "datafile/record_codec.h"
#include "datafile/transform_table.h"
#include "datatool/data_check.h"
#include "datatool/record_source.h"
#include "search/start_printing_table.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

struct Printing {
    Text label;
    int number = 0;
    bool followedBySkip = true;  // a "T" header, which the fast skip stops at
    bool writes = false;         // a line of it changes the oval table
    bool clears = false;         // it has an "X0", which empties the table first
    std::uint32_t offset = 0;

    // Its table then holds what the printings before it left.
    bool recordsChanges() const { return writes && !clears; }
};

struct Block {
    Text value;
    std::vector<Printing> printings;
};

bool isPositionLine(char first) {
    return first == ' ' || (first >= 'A' && first <= 'D') || (first >= '0' && first <= '9') || first == '+' ||
           first == '.';
}

// Notes what one line of the printing does to the oval table.
void takeLine(Printing& printing, int& infoLines, std::string_view line) {
    if (isBlankLine(line) || line.starts_with('^')) return;
    const char first = firstChar(line);
    if (first == 'X') {
        const int directive = integerOf(columnView(line, 2, 24));
        if (directive == 0) printing.clears = true;
        else if (changesTable(directive)) printing.writes = true;
    } else if (first == 'I') {
        // The third and fourth "I" line may mark a sheet's ovals unknown.
        ++infoLines;
        // The count is of "I" lines within one printing, which is why record() sets it back to 0
        // at each header.
        if (infoLines >= 3 && infoLines <= 4 && line.size() > 1 && line[1] == '?') printing.writes = true;
    } else if (isPositionLine(first)) {
        printing.writes = true;
    }
}

// The printings a pass with this skip target applies right after printings
// it passed over (or first of all): their tables are whatever was loaded before.
std::vector<std::size_t> loadedAfterAGap(const std::vector<Printing>& printings, int skipTarget) {
    // With printings 1, 2, 3, 4 and target 3, the first two are passed over, 3 is loaded after the
    // gap and 4 follows directly, so only index 2 is found. The gap starts as true because nothing
    // in the block is loaded before its first printing.
    std::vector<std::size_t> found;
    bool skipping = false;
    bool gap = true;
    for (std::size_t i = 0; i < printings.size(); ++i) {
        const Printing& p = printings[i];
        if (skipping) {
            // An "O" printing cannot end a skip, even with a high enough number: for T1, O3, T3
            // and target 3, loading resumes at the second "T".
            if (!p.followedBySkip || p.number < skipTarget) continue;
            skipping = false;
        } else if (p.number < skipTarget) {
            // A low number further on opens a new gap, so several indexes can be found: "T"
            // printings 3, 1, 4 with target 3 give indexes 0 and 2.
            skipping = true;
            gap = true;
            continue;
        }
        if (gap) found.push_back(i);
        gap = false;
    }
    return found;
}

// The printing texts a search can start from: every label, and every number
// up to the highest.
std::vector<Text> startTexts(const std::vector<Printing>& printings) {
    std::vector<Text> texts;
    int highest = 0;
    for (const Printing& p : printings) {
        texts.push_back(p.label);
        highest = std::max(highest, p.number);
    }
    // Labels "1" and "3" give the texts "1", "3", "2": a number already present as a label is not
    // added again, and a block without positive numbers gets its labels alone.
    for (int n = 1; n <= highest; ++n) {
        Text number = decimal(n);
        if (std::find(texts.begin(), texts.end(), number) == texts.end()) texts.push_back(std::move(number));
    }
    return texts;
}

std::string quotedList(const std::vector<Text>& texts) {
    std::string list;
    for (const Text& text : texts) list += (list.empty() ? "\"" : ", \"") + cp865ToUtf8(text) + "\"";
    return list;
}

}  // namespace

// Defined here rather than in the header, which needs no knowledge of Printing that way.
struct StartPrintingCheck::Block {
    Text value;
    std::vector<Printing> printings;
};

// Constructor and destructor stand after Block's definition because unique_ptr must see the
// complete type to delete it.
StartPrintingCheck::StartPrintingCheck() = default;
StartPrintingCheck::~StartPrintingCheck() = default;

void StartPrintingCheck::record(std::uint32_t offset, const Record& record) {
    if (stopped_) return;
    // Headers are looked at before ended_, since a header is what starts the gathering again after
    // an end mark. As ended_ begins true and turns false only here, block_ is set whenever a line
    // is gathered below.
    if (isHeaderRecord(record)) {
        closeBlock();
        block_ = std::make_unique<Block>(Block{headerName(record), {}});
        ended_ = false;
        return;
    }
    if (ended_) return;
    const DecodedRecord decoded = decodeRecord(record);
    if (!decoded.intact()) {
        // Nothing after the damage is taken, not even a header, but the open block stays and end()
        // still weighs the printings gathered so far.
        stopped_ = true;
        return;
    }
    const Text line = layOutLine(decoded.chars);
    if (beginsWithEndMark(line)) {
        ended_ = true;
        return;
    }
    std::vector<Printing>& printings = block_->printings;
    const char first = firstChar(line);
    if (first == 'T' || first == 'O') {
        // The number is read from the label itself, so both come from the same columns of the
        // header line.
        const Text label(trimmedRight(columnView(line, 2, 24)));
        printings.push_back({label, integerOf(label), first == 'T', false, false, offset});
        infoLines_ = 0;
    } else if (!printings.empty()) {
        // Lines between the block header and its first printing belong to no printing and are
        // dropped.
        takeLine(printings.back(), infoLines_, line);
    }
}

void StartPrintingCheck::end() { closeBlock(); }

void StartPrintingCheck::addTo(CheckReport& report) const {
    for (const CheckFinding& finding : findings_) report.add(finding.severity, finding.offset, finding.message);
}

// Does nothing when no block is open, as at the first header of the file.
void StartPrintingCheck::closeBlock() {
    if (!block_) return;
    const Block& block = *block_;
    std::vector<std::vector<Text>> startsAt(block.printings.size());
    for (const Text& text : startTexts(block.printings)) {
        // setSkipTarget gets a copy, so the warning quotes the text the search began with.
        Text printing = text;
        // A text whose number is below 1 searches from 1; "5" searches from 5 to 5.
        int fromNumber = std::max(1, integerOf(text));
        int toNumber = fromNumber;
        int skipTarget = 0;
        setSkipTarget(block.value, printing, fromNumber, toNumber, skipTarget);
        // A printing that clears the table first, or writes nothing to it, is left out here: the
        // gap before it does not matter.
        for (std::size_t i : loadedAfterAGap(block.printings, skipTarget))
            if (block.printings[i].recordsChanges()) startsAt[i].push_back(text);
    }
    for (std::size_t i = 0; i < block.printings.size(); ++i) {
        if (startsAt[i].empty()) continue;
        const Printing& p = block.printings[i];
        findings_.push_back({CheckFinding::Severity::warning, p.offset,
                             "printing " + cp865ToUtf8(p.label) + " of " + cp865ToUtf8(block.value) +
                                 " records its ovals as changes to the printings before it, but a search from " +
                                 quotedList(startsAt[i]) +
                                 " starts loading at it, and no start-printing row takes that search further back: "
                                 "what it lists depends on the search before it"});
    }
    block_.reset();
}

}  // namespace dovudir
