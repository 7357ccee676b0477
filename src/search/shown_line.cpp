#include "search/shown_line.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace dovudir {

namespace {

// Of the four orientation columns, one for each stamp of a group and one
// never shown: for a group of n stamps (index n), 0xFF under each column
// shown and 0 under each blanked.
constexpr std::array<std::array<unsigned char, 4>, 4> kShownOrientations = {{
    {0xFF, 0, 0, 0}, {0xFF, 0, 0, 0}, {0xFF, 0xFF, 0, 0}, {0xFF, 0xFF, 0xFF, 0}}};

// Sixteen characters at a time: counted on as unsigned bytes, which wrap,
// and compared as signed ones, where a code from 128 on reads as below a blank.
using SixteenCodes = unsigned char __attribute__((vector_size(16)));
using SixteenChars = signed char __attribute__((vector_size(16)));

// Past the name the line is mostly plain ASCII, which UTF-8 writes as it
// is: codes 32 to 126, which one more puts from 33 to 127, all others
// wrapping to 32 or below.
bool plainAfterName(const ResultLine& line, std::size_t nameWidth) {
    const auto notPlain = [&](std::size_t at) {
        SixteenCodes codes;
        std::memcpy(&codes, line.data() + at, 16);
        return reinterpret_cast<SixteenChars>(codes + 1) <= ' ';
    };
    static_assert(kResultLineWidth == kPrintingNameWidth + 3 * 16, "three runs of sixteen");
    const SixteenChars others = notPlain(nameWidth) | notPlain(nameWidth + 16) | notPlain(nameWidth + 32);
    std::array<std::uint64_t, 2> halves;
    std::memcpy(halves.data(), &others, 16);
    return (halves[0] | halves[1]) == 0;
}

// The length without trailing blanks, found eight characters at a time from
// filled on, past which all is blank; the first eight may overlap the blanks
// already passed.
std::size_t trimmedLength(const ResultLine& line, std::size_t filled) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020u;
    for (std::size_t end = filled; end > 0;) {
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

}  // namespace

void ShownLineWriter::startPlace(const HitPlace& place) {
    ResultLine line = kBlankResultLine;
    formatPrintingName(place, line);
    std::memcpy(name_.data(), line.data(), kNameWidth);
    nameBytes_ = static_cast<std::size_t>(
        writeCp865AsUtf8(std::string_view(line.data(), kNameWidth), nameUtf8_.data()) - nameUtf8_.data());
}

char* ShownLineWriter::write(const Hit& hit, char* out) {
    static_assert((kResultLineWidth - kNameWidth) % 16 == 0, "the rest is looked at sixteen characters at a time");
    ResultLine line = kBlankResultLine;
    std::memcpy(line.data(), name_.data(), kNameWidth);
    // The stamps outside the group are blanked: not filled in the first place.
    const int stamps = hit.place.stampCount;
    formatHitColumns(hit, line, stamps);
    // Of what is filled, only an orientation code longer than one character
    // runs into the columns hidden (those of the later stamps, and 19).
    std::uint32_t orientations, shown;
    std::memcpy(&orientations, line.data() + kOrientationsAt, 4);
    std::memcpy(&shown, kShownOrientations[static_cast<std::size_t>(std::clamp(stamps, 0, 3))].data(), 4);
    orientations = (orientations & shown) | (0x20202020u & ~shown);
    std::memcpy(line.data() + kOrientationsAt, &orientations, 4);

    const std::size_t length = trimmedLength(line, filledWidth(static_cast<std::size_t>(std::clamp(stamps, 1, 3))));
    if (length <= kNameWidth) return writeCp865AsUtf8(std::string_view(line.data(), length), out);
    std::memcpy(out, nameUtf8_.data(), nameUtf8_.size());
    out += nameBytes_;
    if (plainAfterName(line, kNameWidth)) {
        std::memcpy(out, line.data() + kNameWidth, kResultLineWidth - kNameWidth);
        return out + (length - kNameWidth);
    }
    return writeCp865AsUtf8(std::string_view(line.data() + kNameWidth, length - kNameWidth), out);
}

}  // namespace dovudir
