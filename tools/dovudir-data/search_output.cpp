/*
 * Turns hits into text, as the list's lines or as a tab-separated table, and gathers it for
 * standard output. The sinks write straight into the buffer of an OutputPieces: room() gives a
 * place for enough bytes, and done() takes the end of what was written. tableHeader and tableRow
 * settle the columns, while a TableCells decides how a cell is stored, so other table formats can
 * share them.
 */
#include "search_output.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>

#include "text/text_helpers.h"

namespace dovudir {

namespace {

// The orientation codes the list draws as glyphs; it shows others as a blank.
std::string_view orientationLetter(std::string_view code) {
    return code == "R" || code == "O" || code == "T" || code == "U" ? code : std::string_view();
}

// Gives a view into the same characters, so it must not outlive them. "  12 " gives "12", and a
// text of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A row's cells in UTF-8, with a tab between them.
class TsvRow final : public TableCells {
public:
    explicit TsvRow(OutputPieces& out) : out_(out) {}
    void text(std::string_view cp865) override {
        // A UTF-8 character takes at most four bytes, and one more is needed for the tab.
        char* at = out_.room(4 * cp865.size() + 1);
        if (!first_) *at++ = '\t';
        first_ = false;
        out_.done(writeCp865AsUtf8(cp865, at));
    }
    void number(int n) override {
        // The longest 32-bit int, -2147483648, has 11 characters.
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        text(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    void end() {
        char* at = out_.room(1);
        *at++ = '\n';
        out_.done(at);
    }

private:
    OutputPieces& out_;
    // Not set back by end(), so a TsvRow serves one row.
    bool first_ = true;
};

void writeUtf8(OutputPieces& out, std::string_view utf8) {
    char* at = out.room(utf8.size());
    std::memcpy(at, utf8.data(), utf8.size());
    out.done(at + utf8.size());
}

}  // namespace

// A piece and room for the line that fills it; a longer row makes room for itself.
OutputPieces::OutputPieces() : buffer_(kPiece + 4096, '\0') {}

// Flushing first empties the buffer, so resizing cannot lose gathered text and n is compared with
// the whole size. With 65000 bytes used, a request for 5000 passes the 69632 there are and causes
// a flush but no growth. Pointers from an earlier room() are void afterwards.
void OutputPieces::makeRoom(std::size_t n) {
    flush();
    if (n > buffer_.size()) buffer_.resize(n);
}

void OutputPieces::flush() {
    std::cout.write(buffer_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

void ShownLineSink::addEvery(const Hit& first, int last) {
    // Both ends are included: first.p 3 and last 5 add three lines, and a last below first.p adds
    // none.
    for (int p = first.p; p <= last; ++p) addHit(Hit{first.place, first.ovals, first.frames, p});
}

// Eight fixed columns and five per stamp, 18 for a pair. The order must match the cells tableRow
// writes.
std::vector<std::string> tableHeader(std::size_t stampCount) {
    std::vector<std::string> header = {"Værdi", "Tryk", "Nr", "2. tilstand", "Ark", "Pos", "Til", "Ramme?"};
    for (std::size_t k = 1; k <= stampCount; ++k) {
        const std::string n = std::to_string(k);
        for (const char* column : {"Retning ", "RM ", "OM ", "OM? ", "OF "}) header.push_back(column + n);
    }
    return header;
}

void tableRow(const Hit& hit, std::size_t stampCount, TableCells& cells) {
    const HitFields fields = hitFields(hit);
    // A position on its sheet, or an empty cell for none.
    auto position = [&](int n) {
        if (n == 0) cells.text({});
        else cells.number(n);
    };
    cells.text(trimmed(fields.value));
    cells.text(trimmed(fields.printingLabel));
    cells.number(integerOf(fields.printingLabel));
    cells.text(fields.secondState ? "→"_cp : std::string_view());
    cells.text(trimmed(fields.sheetMark));
    // The plus sign takes the place of the first position; the last position still gets its own
    // cell.
    if (fields.special) cells.text("+");
    else position(fields.firstPosition);
    position(fields.lastPosition);
    cells.text(fields.frameUnknown ? "?" : "");
    for (std::size_t k = 0; k < stampCount; ++k) {
        // A leading "?" marks an oval type as unknown.
        const std::string_view om = trimmed(fields.om[k]);
        // "?12" is split into the cells "12" and "?". The trimming above comes first, as a leading
        // blank would hide the mark.
        const bool unknown = om.starts_with('?');
        cells.text(orientationLetter(fields.orientation[k]));
        cells.text(trimmed(fields.rm[k]));
        cells.text(unknown ? trimmed(om.substr(1)) : om);
        cells.text(unknown ? "?" : "");
        cells.text(trimmed(fields.of[k]));
    }
}

// Writing the header here puts it ahead of the rows, and a search without hits still prints it.
TsvSink::TsvSink(OutputPieces& out, int stampCount) : out_(out), stampCount_(static_cast<std::size_t>(stampCount)) {
    // UTF-8 already: the tab is not a code page 865 text.
    std::string line;
    for (const std::string& column : tableHeader(stampCount_)) line += (line.empty() ? "" : "\t") + column;
    writeUtf8(out_, line + "\n");
}

void TsvSink::addHit(const Hit& hit) {
    TsvRow row(out_);
    tableRow(hit, stampCount_, row);
    row.end();
}

}  // namespace dovudir
