#include "search/result_line.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "search/orientation_code.h"

namespace dovudir {

namespace {

constexpr char kSecondStateMark = 26;  // →
constexpr std::string_view kJointName = "50ø12-13"_cp;
constexpr std::string_view kJointShortName = "50ø1213"_cp;

// Where each part of the line starts. The columns of a stamp are 3, 2 and 4
// characters wide, each but the first stamp's behind a "-", the three behind
// a blank.
constexpr std::size_t kPositionsAt = kPrintingNameWidth;
constexpr std::size_t kRmAt = 19;
constexpr std::size_t kOmAt = 31;
constexpr std::size_t kStamps = 3;

// Copies count characters, at most 8, in two moves that overlap where the
// count falls between their sizes: the texts of a line are a few characters
// long, too short for a call to pay.
inline void copyShort(char* to, const char* from, std::size_t count) {
    if (count >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count >= 2) {
        std::memcpy(to, from, 2);
        std::memcpy(to + count - 2, from + count - 2, 2);
    } else if (count == 1) {
        *to = *from;
    }
}

// Writes pieces one after another into a part of the line, at most 8
// characters wide, and drops what does not fit, as the line cuts each part
// to its width.
class PartWriter {
public:
    PartWriter(char* at, std::size_t width) : at_(at), end_(at + width) {}
    void put(std::string_view text) {
        const std::size_t n = std::min(text.size(), static_cast<std::size_t>(end_ - at_));
        copyShort(at_, text.data(), n);
        at_ += n;
    }
    void put(char c) {
        if (at_ < end_) *at_++ = c;
    }

private:
    char* at_;
    char* end_;
};

// An OF code cut to the last four characters, or three where the four do
// not start with the point.
inline std::string_view shortenedOfView(std::string_view of) {
    if (of.size() <= 4) return of;
    std::string_view last = of.substr(of.size() - 4);
    if (last[0] != '.') last.remove_prefix(1);
    return last;
}

constexpr std::string_view sheetMark(int sheetCount, int p) {
    if (sheetCount == 1) return " ";
    if (sheetCount == 2 && p <= kSheetPositions) return "A";
    if (sheetCount == 2 && p <= kLastSheetPosition) return "B";
    return "";
}

// Special positions carry no number on a sheet.
constexpr int positionNumber(int p) {
    if (p <= kSheetPositions) return p;
    if (p <= kLastSheetPosition) return p - kSheetPositions;
    return 0;
}

// The position part of a line (characters 8 to 15) of a group start: the
// sheet mark, the number(s) or "+", and where a frame marked unknown puts
// its "?" (8: cut off). Laid out once for every start, as each hit asks for one.
struct PositionsText {
    std::array<char, kOrientationsAt - kPositionsAt> chars;
    std::uint8_t unknownAt;
};

constexpr PositionsText layOutPositions(int sheetCount, int p, int stampCount) {
    std::array<char, 16> positions{};
    std::fill(positions.begin(), positions.end(), ' ');
    std::size_t end = 0;
    const auto put = [&](std::string_view text) {
        std::copy(text.begin(), text.end(), positions.begin() + static_cast<std::ptrdiff_t>(end));
        end += text.size();
    };
    const auto putNumber = [&](int n) {
        if (n >= 100) positions[end++] = static_cast<char>('0' + n / 100);
        if (n >= 10) positions[end++] = static_cast<char>('0' + n / 10 % 10);
        positions[end++] = static_cast<char>('0' + n % 10);
    };
    put(sheetMark(sheetCount, p));
    if (p > kLastSheetPosition) put("+  ");
    else putNumber(positionNumber(p));
    if (stampCount >= 2) {
        positions[end++] = '-';
        if (const int last = positionNumber(p + stampCount - 1)) putNumber(last);
    }
    PositionsText text{};
    std::copy_n(positions.begin(), text.chars.size(), text.chars.begin());
    text.unknownAt = static_cast<std::uint8_t>(std::min(end, text.chars.size()));
    return text;
}

// By the sheets' count (0 to 3, where 3 stands for every count above 2),
// the group's stamps (1 to 3) and the start.
constexpr unsigned kLaidOutSheets = 3;
constexpr unsigned kLaidOutStamps = 3;
using PositionsTable =
    std::array<std::array<std::array<PositionsText, kPositionCount>, kLaidOutStamps>, kLaidOutSheets + 1>;
constexpr PositionsTable kPositionsTexts = [] {
    PositionsTable table{};
    for (unsigned sheets = 0; sheets <= kLaidOutSheets; ++sheets)
        for (unsigned stamps = 1; stamps <= kLaidOutStamps; ++stamps)
            for (int p = 0; p < kPositionCount; ++p)
                table[sheets][stamps - 1][static_cast<std::size_t>(p)] =
                    layOutPositions(static_cast<int>(sheets), p, static_cast<int>(stamps));
    return table;
}();

// A group the table does not hold is laid out into other.
inline const PositionsText& positionsText(int sheetCount, int p, int stampCount, PositionsText& other) {
    // A count below 0 reads as one far above 2, which marks no sheet either.
    const auto sheets = std::min(static_cast<unsigned>(sheetCount), kLaidOutSheets);
    const auto stamps = static_cast<unsigned>(stampCount - 1);
    if (stamps < kLaidOutStamps && static_cast<unsigned>(p) < static_cast<unsigned>(kPositionCount))
        return kPositionsTexts[sheets][stamps][static_cast<std::size_t>(p)];
    other = layOutPositions(sheetCount, p, stampCount);
    return other;
}

// The group's stamps that lie within the tables: the positions past their
// end hold nothing.
int stampsInTables(int p, int stamps) { return std::clamp(kPositionCount - p, 0, stamps); }

inline bool frameUnknown(const Hit& hit) {
    const int stamps = stampsInTables(hit.p, hit.place.stampCount);
    for (int k = 0; k < stamps; ++k) {
        const std::string_view unknown = hit.frames[static_cast<std::size_t>(hit.p + k)].frameUnknown;
        if (unknown == "?") return true;
    }
    return false;
}

// The value and printing label, the joint printing "50ø12-13" written short.
void putPrintingName(const HitPlace& place, PartWriter& name) {
    const std::string_view value = place.value, label = place.printingLabel;
    if (value.size() + label.size() == kJointName.size() && kJointName.starts_with(value) &&
        kJointName.ends_with(label)) {
        name.put(kJointShortName);
        return;
    }
    name.put(value);
    name.put(label);
}

// Stamp k's text in a column n wide: the first stamp's right-aligned (its
// last n characters), the others' left-aligned (their first n). A text as
// wide as its column, the common case, is copied in one fixed move.
template <std::size_t n, std::size_t k>
[[gnu::always_inline]] inline void putColumn(char* columns, std::string_view text) {
    const std::size_t count = std::min(text.size(), n);
    char* const to = k == 0 ? columns + n - count : columns + k * (n + 1);
    const char* const from = k == 0 ? text.data() + text.size() - count : text.data();
    if (count == n) std::memcpy(to, from, n);
    else copyShort(to, from, count);
}

// The orientation code as the list shows it, one character where it is
// one, the common case, and the part cut at its width.
inline void putOrientation(PartWriter& orientations, std::string_view code) {
    if (code.size() == 1 && code[0] != ' ' && code[0] != kInvertedArrow) orientations.put(code[0]);
    else orientations.put(shownOrientation(code));
}

template <std::size_t K>
[[gnu::always_inline]] inline void putStamp(const FrameEntry& frame, const OvalEntry& oval, PartWriter& orientations, char* at) {
    putOrientation(orientations, frame.orientation);
    putColumn<3, K>(at + kRmAt, frame.rm);
    putColumn<2, K>(at + kOmAt, oval.om);
    putColumn<kOfWidth, K>(at + kOfAt, shortenedOfView(oval.of));
}

// The columns of stamps 0 to Stamps-1 that lie within the tables; the
// number of stamps known, each column's place is.
template <std::size_t Stamps>
void putStampColumns(const Hit& hit, char* at) {
    const auto p = static_cast<std::size_t>(hit.p);
    for (std::size_t k = 1; k < Stamps; ++k) {
        at[kRmAt + 4 * k - 1] = '-';
        at[kOmAt + 3 * k - 1] = '-';
        at[kOfAt + 5 * k - 1] = '-';
    }
    const auto inTables = static_cast<std::size_t>(stampsInTables(hit.p, static_cast<int>(Stamps)));
    PartWriter orientations(at + kOrientationsAt, kRmAt - kOrientationsAt);
    [&]<std::size_t... K>(std::index_sequence<K...>) {
        // Stamp by stamp, up to the first past the tables.
        (void)((K < inTables && (putStamp<K>(hit.frames[p + K], hit.ovals[p + K], orientations, at), true)) && ...);
    }(std::make_index_sequence<Stamps>());
}

}  // namespace

Text shortenedOf(const Text& of) { return Text(shortenedOfView(of)); }

void formatResultLine(const Hit& hit, ResultLine& line, int filledStamps) {
    line = kBlankResultLine;
    formatPrintingName(hit.place, line);
    formatHitColumns(hit, line, filledStamps);
}

void formatPrintingName(const HitPlace& place, ResultLine& line) {
    PartWriter name(line.data(), kPositionsAt);
    putPrintingName(place, name);
    if (place.secondState) name.put(kSecondStateMark);
}

void formatHitColumns(const Hit& hit, ResultLine& line, int filledStamps) {
    const HitPlace& place = hit.place;
    const int p = hit.p;
    char* const at = line.data();

    PositionsText other;
    const PositionsText& positions = positionsText(place.sheetCount, p, place.stampCount, other);
    std::memcpy(at + kPositionsAt, positions.chars.data(), positions.chars.size());
    if (positions.unknownAt < positions.chars.size() && frameUnknown(hit)) at[kPositionsAt + positions.unknownAt] = '?';

    switch (std::clamp(filledStamps, 1, static_cast<int>(kStamps))) {
    case 1: putStampColumns<1>(hit, at); break;
    case 2: putStampColumns<2>(hit, at); break;
    default: putStampColumns<3>(hit, at); break;
    }
}

Text buildResultLine(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p) {
    ResultLine line;
    formatResultLine(Hit{place, ovals, frames, p}, line);
    return Text(line.data(), line.size());
}

HitFields hitFields(const Hit& hit) {
    const HitPlace& place = hit.place;
    const int p = hit.p;
    HitFields fields;
    fields.value = place.value;
    fields.printingLabel = place.printingLabel;
    fields.secondState = place.secondState;
    fields.sheetMark = sheetMark(place.sheetCount, p);
    fields.special = p > kLastSheetPosition;
    fields.firstPosition = positionNumber(p);
    if (place.stampCount >= 2) fields.lastPosition = positionNumber(p + place.stampCount - 1);
    fields.frameUnknown = frameUnknown(hit);
    const auto inTables = static_cast<std::size_t>(stampsInTables(p, static_cast<int>(kStamps)));
    for (std::size_t k = 0; k < inTables; ++k) {
        const FrameEntry& frame = hit.frames[static_cast<std::size_t>(p) + k];
        const OvalEntry& oval = hit.ovals[static_cast<std::size_t>(p) + k];
        const std::string_view orientation = shownOrientation(frame.orientation);
        fields.orientation[k] = orientation;
        fields.rm[k] = frame.rm;
        fields.om[k] = oval.om;
        fields.of[k] = oval.of;
    }
    return fields;
}

}  // namespace dovudir
