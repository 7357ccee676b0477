#include "form/field_rules.h"

#include <stdexcept>

#include "state/search_form.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr std::string_view kWithoutMark = "÷"_cp;
constexpr std::string_view kOeMark = "ø"_cp;
const Text kEmpty{kEmptyMark};
const Text kWithout{kWithoutMark};
const Text kWith = "*";

// Letters, "·" and "÷" lie above the digits; ".", "*", "-" and blanks below.
bool aboveDigits(char c) { return static_cast<unsigned char>(c) > '9'; }
bool belowDigits(char c) { return static_cast<unsigned char>(c) < '0'; }

bool startsWith(const Text& text, const Text& mark) { return text.compare(0, mark.size(), mark) == 0; }

void keepFirst(Text& text, std::size_t count) {
    if (text.size() > count) text.resize(count);
}

Text lastCharacter(const Text& text) { return text.empty() ? Text() : text.substr(text.size() - 1); }

Text shapePrinting(Text typed, const Text& lastPrinting) {
    Text text = toLower(withLeadingMarks(std::move(typed)));
    if (!text.empty() && aboveDigits(text.back())) text.pop_back();
    if (!text.empty() && belowDigits(text.back())) text.pop_back();
    keepFirst(text, 3);
    if (numberOf(text) > numberOf(lastPrinting)) text = lastPrinting;
    return text;
}

struct PosRule {
    int lowest;
    int highest;        // less the stamp count where countReduces
    bool countReduces;
    int firstOffset;    // stamp 1's column is posValue - firstOffset
};

// Indexed by the stamp the column was typed at; the three stamps always
// hold consecutive columns.
constexpr std::array<PosRule, 3> kPosRules = {{
    {1, 11, true, 0},
    {2, 12, true, 1},
    {3, 10, false, 2},
}};

StampPositions allPositions(const Text& pos) { return {pos, pos, pos}; }

struct KeyGroup {
    std::string_view members;
    std::string_view actsAs;  // one character
};

const std::array<KeyGroup, 4> kKeyGroups = {{
    {".:,;<>", "."},
    {"÷-_+?/"_cp, "÷"_cp},
    {"*'\\|øØ(\""_cp, "*"},
    {"§½`~"_cp, "§"_cp},
}};

}  // namespace

char keyGroupOf(char typed) {
    for (const KeyGroup& group : kKeyGroups)
        if (group.members.find(typed) != std::string_view::npos) return group.actsAs[0];
    return typed;
}

Text withLeadingMarks(Text typed) {
    if (startsWith(typed, ".")) typed = kEmpty;
    if (startsWith(typed, kWithout)) typed = kWithout;
    if (startsWith(typed, kWith)) typed = kWith;
    return typed;
}

ValueEntry enterValue(Text typed) {
    Text value = toLower(withLeadingMarks(std::move(typed)));
    keepFirst(value, 4);
    return {value};
}

PrintingRange rangeInOrder(PrintingRange range, const Text& lastPrinting) {
    if (numberOf(range.from) > numberOf(lastPrinting)) range.from = lastPrinting;
    if (numberOf(range.to) > numberOf(lastPrinting)) range.to = lastPrinting;
    if (numberOf(range.to) < numberOf(range.from)) range.to = range.from;
    return range;
}

PrintingEntry enterPrintingFrom(Text typed, const Text& lastPrinting) {
    const Text shaped = shapePrinting(std::move(typed), lastPrinting);
    return {shaped, rangeInOrder({shaped, shaped}, lastPrinting)};
}

PrintingEntry enterPrintingTo(Text typed, const Text& printingFrom, const Text& lastPrinting) {
    const Text shaped = shapePrinting(std::move(typed), lastPrinting);
    return {shaped, rangeInOrder({printingFrom, shaped}, lastPrinting)};
}

std::optional<StampPositions> enterPositions(const Text& typed, int stamp, int stampCount) {
    // Only the last key counts.
    const Text last = lastCharacter(withLeadingMarks(typed));
    if (last.empty()) return std::nullopt;
    const char c = last[0];
    int posValue = -1;
    if (c >= '1' && c <= '9') posValue = c - '0';
    else if (c == '0') posValue = 10;
    else if (last == kEmpty) return allPositions(kEmpty);
    else if (last == kWith) return allPositions(Text(kOeMark));  // the ø key arrives as "*"
    else if (c == 'n' || c == 'N') return allPositions("n");
    else return std::nullopt;

    const PosRule& rule = kPosRules.at(static_cast<std::size_t>(stamp));
    const int highest = rule.countReduces ? rule.highest - stampCount : rule.highest;
    if (posValue < rule.lowest || posValue > highest) return std::nullopt;
    StampPositions positions;
    for (int k = 0; k < 3; ++k) {
        const int column = posValue - rule.firstOffset + k;
        positions[static_cast<std::size_t>(k)] = column == 10 ? Text("0") : decimal(column);
    }
    return positions;
}

StampEntry enterOrientation(const Text& typed) {
    const Text last = toUpper(lastCharacter(withLeadingMarks(typed)));
    if (last == "R" || last == "O" || last == "T" || last == "U") return {last};
    return {kEmpty, last != "." && last != kEmpty};
}

StampEntry enterFrameType(const Text& typed) {
    Text text = toUpper(withLeadingMarks(typed));
    keepFirst(text, 2);
    if (text == "3H") text = "3h";
    return {text};
}

StampEntry enterOvalType(const Text& typed) {
    Text text = toUpper(withLeadingMarks(typed));
    keepFirst(text, 2);
    if (text.size() > 1) {
        if (aboveDigits(text.back())) keepFirst(text, 1);
        if (belowDigits(text.back())) keepFirst(text, 1);
    }
    return {text};
}

StampEntry enterOfCode(const Text& typed) {
    Text text = toUpper(withLeadingMarks(typed));
    if (text.size() > 6) keepFirst(text, 5);
    // A decimal dot may still be followed by digits.
    if (text.empty() || text.back() == '.') return {text};
    if (aboveDigits(text.back())) keepFirst(text, 1);
    if (belowDigits(text.back())) keepFirst(text, 1);
    return {text};
}

StampEntry enterStampText(FieldKind kind, const Text& typed) {
    switch (kind) {
        case FieldKind::frameOrientation: return enterOrientation(typed);
        case FieldKind::frameType: return enterFrameType(typed);
        case FieldKind::ovalType: return enterOvalType(typed);
        case FieldKind::ofCode: return enterOfCode(typed);
        default: break;
    }
    throw std::invalid_argument("not a stamp text field");
}

}  // namespace dovudir
