#include "search_output.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "text/text_helpers.h"

namespace dovudir {

namespace {

struct HiddenColumns {
    std::size_t from, to;  // characters of the line, from 1
};
// The glyph, RM, OM and OF columns of the second stamp, then of the third.
constexpr HiddenColumns kSecondStamp[] = {{17, 17}, {23, 26}, {34, 36}, {45, 49}};
constexpr HiddenColumns kThirdStamp[] = {{18, 18}, {27, 31}, {37, 40}, {50, 54}};
constexpr HiddenColumns kNeverShown[] = {{19, 19}, {55, 55}};

template <typename Columns>
void blank(Text& line, const Columns& columns) {
    for (const HiddenColumns& c : columns)
        if (c.from <= line.size()) line.replace(c.from - 1, std::min(c.to, line.size()) - c.from + 1, std::min(c.to, line.size()) - c.from + 1, ' ');
}

// The orientation codes the list draws as glyphs; it shows others as a blank.
Text orientationLetter(const Text& code) {
    return code == "R" || code == "O" || code == "T" || code == "U" ? code : Text();
}

Text trimmed(const Text& text) {
    const Text right = trimRight(text);
    return right.substr(std::min(right.size(), right.find_first_not_of(' ')));
}

// The shown line in `shown`, whose storage is used again line after line.
void shownLineInto(const Text& line, int stampCount, Text& shown) {
    shown = line;
    blank(shown, kNeverShown);
    if (stampCount < 2) blank(shown, kSecondStamp);
    if (stampCount < 3) blank(shown, kThirdStamp);
    shown.erase(shown.find_last_not_of(' ') + 1);
}

}  // namespace

Text shownLine(const Text& line, int stampCount) {
    Text shown;
    shownLineInto(line, stampCount, shown);
    return shown;
}

void ShownLineSink::addHit(const ResultLineFields& fields, const Text& line) {
    constexpr std::size_t kPiece = 64 * 1024;
    shownLineInto(line, fields.stampCount, shown_);
    appendCp865AsUtf8(out_, shown_);
    out_ += '\n';
    if (out_.size() >= kPiece) flush();
}

void ShownLineSink::flush() {
    std::cout.write(out_.data(), static_cast<std::streamsize>(out_.size()));
    out_.clear();
}

TsvSink::TsvSink(int stampCount) : stampCount_(static_cast<std::size_t>(stampCount)) {
    // UTF-8 already: the tab is not a code page 865 text.
    std::string header = "Værdi\tTryk\tNr\t2. tilstand\tArk\tPos\tTil\tRamme?";
    for (std::size_t k = 1; k <= stampCount_; ++k) {
        const std::string n = std::to_string(k);
        header += "\tRetning " + n + "\tRM " + n + "\tOM " + n + "\tOM? " + n + "\tOF " + n;
    }
    std::cout << header << "\n";
}

void TsvSink::addHit(const ResultLineFields& hit, const Text&) {
    std::vector<Text> cells = {hit.value,
                               hit.printingLabel,
                               decimal(integerOf(hit.printingLabel)),
                               hit.secondState ? Text("→"_cp) : Text(),
                               hit.sheetMark,
                               hit.special ? Text("+") : hit.firstPosition,
                               hit.lastPosition,
                               hit.frameUnknown ? Text("?") : Text()};
    for (std::size_t k = 0; k < stampCount_; ++k) {
        // A leading "?" marks an oval type as unknown.
        const Text om = trimmed(hit.wholeOm[k]);
        const bool unknown = om.starts_with('?');
        cells.insert(cells.end(), {orientationLetter(hit.orientation[k]), hit.wholeRm[k],
                                   unknown ? om.substr(1) : om, unknown ? Text("?") : Text(), hit.wholeOf[k]});
    }
    // Each cell on its own: the tab itself is not a code page 865 text.
    std::string row = cp865ToUtf8(trimmed(cells[0]));
    for (std::size_t i = 1; i < cells.size(); ++i) row += "\t" + cp865ToUtf8(trimmed(cells[i]));
    std::cout << row << "\n";
}

}  // namespace dovudir
