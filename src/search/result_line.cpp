#include "search/result_line.h"

#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr char kSecondStateMark = 26;  // →
constexpr std::string_view kJointName = "50ø12-13"_cp;
constexpr std::string_view kJointShortName = "50ø1213"_cp;

// n blanks, then the text, of which the last n characters remain.
Text rightAligned(const Text& text, std::size_t n) {
    Text padded = Text(n, ' ') + text;
    return padded.substr(padded.size() - n);
}

Text leftAligned(const Text& text, std::size_t n) { return padRight(text, n); }

// Positions past the tables hold nothing.
const OvalEntry& ovalAt(const OvalTable& ovals, int p) {
    static const OvalEntry kNone{};
    return p < static_cast<int>(ovals.size()) ? ovals[static_cast<std::size_t>(p)] : kNone;
}

const FrameEntry& frameAt(const FrameTable& frames, int p) {
    static const FrameEntry kNone{};
    return p < static_cast<int>(frames.size()) ? frames[static_cast<std::size_t>(p)] : kNone;
}

Text printingName(const HitPlace& place) {
    Text name = place.value + place.printingLabel;
    if (name == kJointName) name = kJointShortName;
    if (place.secondState) name += kSecondStateMark;
    return padRight(name, 7);
}

Text sheetMark(int sheetCount, int p) {
    Text mark;
    if (sheetCount == 1) mark = " ";
    else if (sheetCount == 2 && p <= kSheetPositions) mark = "A";
    else if (sheetCount == 2 && p <= kLastSheetPosition) mark = "B";
    if (p > kLastSheetPosition) mark += "+  ";
    return mark;
}

// Special positions carry no number on a sheet.
Text positionNumber(int p) {
    if (p <= kSheetPositions) return decimal(p);
    if (p <= kLastSheetPosition) return decimal(p - kSheetPositions);
    return "";
}

Text labelPart(const HitPlace& place, const FrameTable& frames, int p) {
    Text label = printingName(place) + sheetMark(place.sheetCount, p) + positionNumber(p);
    if (place.stampCount >= 2) label += "-" + positionNumber(p + place.stampCount - 1);
    for (int k = 0; k < place.stampCount; ++k)
        if (frameAt(frames, p + k).frameUnknown == "?") {
            label += "?";
            break;
        }
    return padRight(label, 15);
}

}  // namespace

Text shortenedOf(const Text& of) {
    if (of.size() <= 4) return of;
    Text last = of.substr(of.size() - 4);
    if (last[0] != '.') last.erase(0, 1);
    return last;
}

Text buildResultLine(const HitPlace& place, const OvalTable& ovals, const FrameTable& frames, int p) {
    Text line = labelPart(place, frames, p);
    line += padRight(frameAt(frames, p).orientation + frameAt(frames, p + 1).orientation +
                         frameAt(frames, p + 2).orientation,
                     4);
    line += rightAligned(frameAt(frames, p).rm, 3) + "-" + leftAligned(frameAt(frames, p + 1).rm, 3) + "-" +
            leftAligned(frameAt(frames, p + 2).rm, 3) + " ";
    line += rightAligned(ovalAt(ovals, p).om, 2) + "-" + leftAligned(ovalAt(ovals, p + 1).om, 2) + "-" +
            leftAligned(ovalAt(ovals, p + 2).om, 2) + " ";
    line += rightAligned(shortenedOf(ovalAt(ovals, p).of), 4) + "-" +
            leftAligned(shortenedOf(ovalAt(ovals, p + 1).of), 4) + "-" +
            leftAligned(shortenedOf(ovalAt(ovals, p + 2).of), 4) + " ";
    return line;
}

}  // namespace dovudir
