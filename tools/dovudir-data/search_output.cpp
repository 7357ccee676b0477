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

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A row's cells, each trimmed and in UTF-8, with a tab between them.
class RowWriter {
public:
    explicit RowWriter(OutputPieces& out) : out_(out) {}
    void cell(std::string_view text) {
        text = trimmed(text);
        char* at = out_.room(4 * text.size() + 1);
        if (!first_) *at++ = '\t';
        first_ = false;
        out_.done(writeCp865AsUtf8(text, at));
    }
    void number(int n) {
        char digits[12];
        const char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        cell(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }
    // A position on its sheet, or an empty cell for none.
    void position(int n) {
        if (n == 0) cell({});
        else number(n);
    }
    void end() {
        char* at = out_.room(1);
        *at++ = '\n';
        out_.done(at);
    }

private:
    OutputPieces& out_;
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

void OutputPieces::makeRoom(std::size_t n) {
    flush();
    if (n > buffer_.size()) buffer_.resize(n);
}

void OutputPieces::flush() {
    std::cout.write(buffer_.data(), static_cast<std::streamsize>(used_));
    used_ = 0;
}

void ShownLineSink::addHit(const Hit& hit) {
    char* at = writer_.write(hit, out_.room(ShownLineWriter::kRoom + 1));
    *at++ = '\n';
    out_.done(at);
}

TsvSink::TsvSink(OutputPieces& out, int stampCount) : out_(out), stampCount_(static_cast<std::size_t>(stampCount)) {
    // UTF-8 already: the tab is not a code page 865 text.
    std::string header = "Værdi\tTryk\tNr\t2. tilstand\tArk\tPos\tTil\tRamme?";
    for (std::size_t k = 1; k <= stampCount_; ++k) {
        const std::string n = std::to_string(k);
        header += "\tRetning " + n + "\tRM " + n + "\tOM " + n + "\tOM? " + n + "\tOF " + n;
    }
    writeUtf8(out_, header + "\n");
}

void TsvSink::addHit(const Hit& hit) {
    const HitFields fields = hitFields(hit);
    RowWriter row(out_);
    row.cell(fields.value);
    row.cell(fields.printingLabel);
    row.number(integerOf(fields.printingLabel));
    row.cell(fields.secondState ? "→"_cp : std::string_view());
    row.cell(fields.sheetMark);
    if (fields.special) row.cell("+");
    else row.position(fields.firstPosition);
    row.position(fields.lastPosition);
    row.cell(fields.frameUnknown ? "?" : "");
    for (std::size_t k = 0; k < stampCount_; ++k) {
        // A leading "?" marks an oval type as unknown.
        const std::string_view om = trimmed(fields.om[k]);
        const bool unknown = om.starts_with('?');
        row.cell(orientationLetter(fields.orientation[k]));
        row.cell(fields.rm[k]);
        row.cell(unknown ? om.substr(1) : om);
        row.cell(unknown ? "?" : "");
        row.cell(fields.of[k]);
    }
    row.end();
}

}  // namespace dovudir
