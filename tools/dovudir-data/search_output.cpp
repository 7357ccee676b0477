#include "search_output.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iostream>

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

// For each stamp count, 0xFF under the characters shown and 0 under those
// blanked, so that a line is blanked eight characters at a time.
using ShownMask = std::array<unsigned char, kResultLineWidth>;
constexpr std::array<ShownMask, 3> kShownMasks = [] {
    std::array<ShownMask, 3> masks{};
    auto blank = [](ShownMask& mask, const auto& columns) {
        for (const HiddenColumns& c : columns)
            for (std::size_t i = c.from; i <= c.to; ++i) mask[i - 1] = 0;
    };
    for (std::size_t stamps = 1; stamps <= 3; ++stamps) {
        ShownMask& mask = masks[stamps - 1];
        mask.fill(0xFF);
        blank(mask, kNeverShown);
        if (stamps < 2) blank(mask, kSecondStamp);
        if (stamps < 3) blank(mask, kThirdStamp);
    }
    return masks;
}();

// The last eight overlap the eight before them, which a second blanking
// leaves as they were.
void blankHidden(ResultLine& line, const ShownMask& mask) {
    static_assert(kResultLineWidth >= 8);
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    auto blankEight = [&](std::size_t at) {
        std::uint64_t chars, shown;
        std::memcpy(&chars, line.data() + at, 8);
        std::memcpy(&shown, mask.data() + at, 8);
        chars = (chars & shown) | (kBlanks & ~shown);
        std::memcpy(line.data() + at, &chars, 8);
    };
    for (std::size_t at = 0; at + 8 <= line.size(); at += 8) blankEight(at);
    blankEight(line.size() - 8);
}

// The length without trailing blanks, found eight characters at a time; the
// first eight may overlap the blanks already passed.
std::size_t trimmedLength(const ResultLine& line) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    for (std::size_t end = line.size(); end > 0;) {
        const std::size_t start = end >= 8 ? end - 8 : 0;
        std::uint64_t chars;
        std::memcpy(&chars, line.data() + start, 8);
        if (const std::uint64_t differs = chars ^ kBlanks) {
            // The byte of the last character kept, counted from the word's end.
            const int behind = std::endian::native == std::endian::little ? std::countl_zero(differs) : std::countr_zero(differs);
            return start + 8 - static_cast<std::size_t>(behind / 8);
        }
        end = start;
    }
    return 0;
}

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
    ResultLine line;
    // The stamps outside the group are blanked: not filled in the first place.
    formatResultLine(hit, line, hit.place.stampCount);
    blankHidden(line, kShownMasks[static_cast<std::size_t>(hit.place.stampCount - 1)]);
    const std::size_t length = trimmedLength(line);
    char* at = writeCp865AsUtf8(std::string_view(line.data(), length), out_.room(4 * length + 1));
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
