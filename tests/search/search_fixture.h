#pragma once
// Searches on small data files written in the test: the form is filled from
// readable criteria, the search runs as Return runs it, and the hits come back
// as their label parts.

#include <array>
#include <string>
#include <vector>

#include "datafile/loader_fixture.h"
#include "form/form_search.h"
#include "form/key_loop.h"
#include "search/search.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "text/text_helpers.h"

namespace dovudir::test {

inline constexpr char kDown = 25;  // the inverted-frame mark of the data

// Frame setting 1: frame types on both sheets, one unknown frame (A3) and
// every orientation.
inline const std::vector<Text> kSampleFrames = {
    "^ frames",
    "E1",
    positionLine("A  1", ' ', ' ', ' ', "5D", ""),
    positionLine("A  2", ' ', kDown, ' ', "4B", ""),
    positionLine("A  3", ' ', 'T', '?', "3h", ""),
    positionLine("A  4", ' ', 'U', ' ', "35", ""),
    positionLine("A  9", ' ', ' ', ' ', "6D", ""),
    positionLine("A 10", ' ', ' ', ' ', "5D1", ""),
    positionLine("A 91", ' ', ' ', ' ', "2A", ""),
    positionLine("B  1", ' ', ' ', ' ', "5D", ""),
    positionLine("B 10", ' ', 'T', ' ', "2A", ""),
    positionLine("B 95", ' ', ' ', ' ', "7C", ""),
    "^F",
};

// One printing of two sheets: oval types with and without OF codes, an
// unknown oval (A3), two states at A5 and two special positions, "A1" and "B2".
inline const std::vector<Text> kSamplePrinting = {
    "T1",
    "X0",
    "F2",
    "R1",
    positionLine("A  1", ' ', ' ', ' ', "2a", "1.87"),
    positionLine("A  2", ' ', ' ', ' ', "12", "1.871"),
    positionLine("A  3", ' ', ' ', '?', "", ""),
    positionLine("A  4", ' ', ' ', ' ', "2", ""),
    positionLine("A  5", ' ', ' ', ' ', "1", "x1"),
    positionLine("A  5", '>', ' ', ' ', "3", "x3"),
    positionLine("A 10", ' ', ' ', ' ', "2", "5"),
    positionLine("A 91", ' ', ' ', ' ', "4", ""),
    positionLine("A100", ' ', ' ', ' ', "9", ""),
    positionLine("B  1", ' ', ' ', ' ', "2", "1.87"),
    positionLine("B 95", ' ', ' ', ' ', "6", ""),
    positionLine("B100", ' ', ' ', ' ', "5", ""),
    positionLine("+A1", ' ', 'T', ' ', "2", "9"),
    positionLine("+B2", ' ', ' ', ' ', "", ""),
    "T2",
    "^F",
};

// The form of one search; criteria are UTF-8, "" meaning not given.
struct FormCriteria {
    std::string value = "4ø";
    std::string from = "1", to = "1";
    int stampCount = 1;
    std::string pos{};
    std::array<std::string, 3> orientation{}, rm{}, om{}, of{};
    int includeUnknownOvals = 1;
};

inline Text criterion(const std::string& utf8) { return utf8.empty() ? Text(kEmptyMark) : utf8ToCp865(utf8); }

inline void fillForm(ProgramState& state, Console& console, const FormCriteria& criteria) {
    SearchForm& form = state.form;
    resetStampRows(state.form);
    form.value = utf8ToCp865(criteria.value);
    showValueColours(console.screen(), selectValue(state.form, state.catalogue));
    form.printingFrom = utf8ToCp865(criteria.from);
    form.printingTo = utf8ToCp865(criteria.to);
    form.stampCount = criteria.stampCount;
    form.includeUnknownOvals = criteria.includeUnknownOvals;
    for (std::size_t k = 0; k < 3; ++k) {
        StampRow& stamp = form.stamps[k];
        stamp.pos = criterion(criteria.pos);
        stamp.frameOrientation = criterion(criteria.orientation[k]);
        stamp.frameType = criterion(criteria.rm[k]);
        stamp.ovalType = criterion(criteria.om[k]);
        stamp.ofCode = criterion(criteria.of[k]);
    }
}

inline void search(ProgramState& state, Console& console, const FormCriteria& criteria) {
    fillForm(state, console, criteria);
    searchOnConsole(state, console);
}

// The stored hit lines without trailing blanks, UTF-8; the closing line left out.
inline std::vector<std::string> hitLines(const ProgramState& state) {
    std::vector<std::string> lines;
    const int stored = state.results.listedCount - 1;
    for (int n = 1; n <= stored; ++n)
        lines.push_back(cp865ToUtf8(trimRight(state.results.resultLines[static_cast<std::size_t>(n)])));
    return lines;
}

// Characters 1 to 15 of every hit, trailing blanks removed, joined by "|".
inline std::string hitLabels(const ProgramState& state) {
    std::string joined;
    const int stored = state.results.listedCount - 1;
    for (int n = 1; n <= stored; ++n) {
        if (!joined.empty()) joined += "|";
        joined += cp865ToUtf8(trimRight(state.results.resultLines[static_cast<std::size_t>(n)].substr(0, 15)));
    }
    return joined;
}

// A list line, code page 865, with what the list hides for a group of
// stampCount stamps blank: the columns of the stamps outside the group, and
// characters 19 and 55.
inline Text withHiddenColumnsBlank(Text line, int stampCount) {
    line = padRight(line, 55);
    struct Hidden {
        std::size_t from, to;  // characters of the line, from 1
    };
    const Hidden never[] = {{19, 19}, {55, 55}};
    const Hidden second[] = {{17, 17}, {23, 26}, {34, 36}, {45, 49}};
    const Hidden third[] = {{18, 18}, {27, 31}, {37, 40}, {50, 54}};
    auto blank = [&](const auto& ranges) {
        for (const Hidden& h : ranges) line.replace(h.from - 1, h.to - h.from + 1, h.to - h.from + 1, ' ');
    };
    blank(never);
    if (stampCount < 2) blank(second);
    if (stampCount < 3) blank(third);
    return line;
}

inline std::string closingLine(const ProgramState& state) {
    return cp865ToUtf8(trimRight(state.results.resultLines[static_cast<std::size_t>(state.results.listedCount)]));
}

// The tab-separated cells of a row of dovudir-data search --format tsv.
inline std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = row.find('\t', start);
        cells.push_back(row.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

}  // namespace dovudir::test
