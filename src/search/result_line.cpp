#include "search/result_line.h"

#include <algorithm>

#include "search/orientation_code.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr char kSecondStateMark = 26;  // →
constexpr std::string_view kJointName = "50ø12-13"_cp;
constexpr std::string_view kJointShortName = "50ø1213"_cp;
constexpr std::size_t kNameWidth = 7;

// What stays of a text right-aligned in n: its last n characters.
std::string_view lastChars(std::string_view text, std::size_t n) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

// What stays of a text left-aligned in n: its first n characters.
std::string_view firstChars(std::string_view text, std::size_t n) { return text.substr(0, n); }

// Cuts or pads what the line holds from `start` to n characters.
void fitTo(Text& line, std::size_t start, std::size_t n) { line.resize(start + n, ' '); }

// The text's last n characters, blanks in front where it is shorter.
void appendRightAligned(Text& line, std::string_view text, std::size_t n) {
    if (text.size() < n) line.append(n - text.size(), ' ');
    line += text.substr(text.size() > n ? text.size() - n : 0);
}

// The text's first n characters, blanks behind where it is shorter.
void appendLeftAligned(Text& line, std::string_view text, std::size_t n) {
    line += text.substr(0, n);
    if (text.size() < n) line.append(n - text.size(), ' ');
}

// The first stamp's field is right-aligned, the others left-aligned.
std::string_view cutForStamp(std::string_view text, std::size_t k, std::size_t n) {
    return k == 0 ? lastChars(text, n) : firstChars(text, n);
}

// Positions past the tables hold nothing.
const OvalEntry& ovalAt(const OvalTable& ovals, int p) {
    static const OvalEntry kNone{};
    return p < static_cast<int>(ovals.size()) ? ovals[static_cast<std::size_t>(p)] : kNone;
}

const FrameEntry& frameAt(const FrameTable& frames, int p) {
    static const FrameEntry kNone{};
    return p < static_cast<int>(frames.size()) ? frames[static_cast<std::size_t>(p)] : kNone;
}

// A position past the tables has no orientation to show.
std::string_view orientationAt(const FrameTable& frames, int p) {
    return p < static_cast<int>(frames.size()) ? std::string_view(shownOrientation(frames[static_cast<std::size_t>(p)].orientation))
                                               : std::string_view();
}

// An OF code cut to the last four characters, or three where the four do
// not start with the point.
std::string_view shortenedOfView(std::string_view of) {
    if (of.size() <= 4) return of;
    std::string_view last = of.substr(of.size() - 4);
    if (last[0] != '.') last.remove_prefix(1);
    return last;
}

std::string_view sheetMark(int sheetCount, int p) {
    if (sheetCount == 1) return " ";
    if (sheetCount == 2 && p <= kSheetPositions) return "A";
    if (sheetCount == 2 && p <= kLastSheetPosition) return "B";
    return "";
}

// Special positions carry no number on a sheet.
Text positionNumber(int p) {
    if (p <= kSheetPositions) return decimal(p);
    if (p <= kLastSheetPosition) return decimal(p - kSheetPositions);
    return "";
}

}  // namespace

Text shortenedOf(const Text& of) { return Text(shortenedOfView(of)); }

ResultLineFields resultLineFields(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p) {
    ResultLineFields fields;
    fields.stampCount = place.stampCount;
    fields.printing = place.value;
    fields.printing += place.printingLabel;
    if (fields.printing == kJointName) fields.printing = kJointShortName;
    fields.printing.resize(std::min(fields.printing.size(), kNameWidth));
    fields.secondState = place.secondState;
    fields.sheetMark = sheetMark(place.sheetCount, p);
    fields.special = p > kLastSheetPosition;
    fields.firstPosition = positionNumber(p);
    if (place.stampCount >= 2) fields.lastPosition = positionNumber(p + place.stampCount - 1);
    for (int k = 0; k < place.stampCount; ++k)
        if (frameAt(frames, p + k).frameUnknown == "?") fields.frameUnknown = true;
    for (std::size_t k = 0; k < 3; ++k) {
        const int position = p + static_cast<int>(k);
        const FrameEntry& frame = frameAt(frames, position);
        const OvalEntry& oval = ovalAt(ovals, position);
        fields.orientation[k] = orientationAt(frames, position);
        fields.rm[k] = cutForStamp(frame.rm, k, 3);
        fields.om[k] = cutForStamp(oval.om, k, 2);
        fields.of[k] = cutForStamp(shortenedOfView(oval.of), k, 4);
        fields.wholeRm[k] = frame.rm;
        fields.wholeOm[k] = oval.om;
        fields.wholeOf[k] = oval.of;
    }
    fields.value = place.value;
    fields.printingLabel = place.printingLabel;
    return fields;
}

Text formatResultLine(const ResultLineFields& fields) {
    // Built in one buffer: a wide search formats a line for every hit.
    Text line;
    line.reserve(56);
    line += fields.printing;
    if (fields.secondState) line += kSecondStateMark;
    fitTo(line, 0, kNameWidth);
    line += fields.sheetMark;
    if (fields.special) line += "+  ";
    line += fields.firstPosition;
    if (fields.stampCount >= 2) {
        line += '-';
        line += fields.lastPosition;
    }
    if (fields.frameUnknown) line += '?';
    fitTo(line, 0, 15);
    for (const Text& orientation : fields.orientation) line += orientation;
    fitTo(line, 15, 4);
    auto columns = [&line](const std::array<Text, 3>& texts, std::size_t n) {
        appendRightAligned(line, texts[0], n);
        line += '-';
        appendLeftAligned(line, texts[1], n);
        line += '-';
        appendLeftAligned(line, texts[2], n);
        line += ' ';
    };
    columns(fields.rm, 3);
    columns(fields.om, 2);
    columns(fields.of, 4);
    return line;
}

Text buildResultLine(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p) {
    return formatResultLine(resultLineFields(place, ovals, frames, p));
}

}  // namespace dovudir
