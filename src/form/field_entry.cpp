#include "form/field_entry.h"

#include <array>

#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr std::string_view kEmptyMark = "·"_cp;
constexpr std::string_view kWithoutMark = "÷"_cp;
constexpr std::string_view kOeMark = "ø"_cp;
const Text kEmpty{kEmptyMark};
const Text kWithout{kWithoutMark};
const Text kWith = "*";
const Text kOe{kOeMark};

// Letters, "·" and "÷" lie above the digits; ".", "*", "-" and blanks below.
bool aboveDigits(char c) { return static_cast<unsigned char>(c) > '9'; }
bool belowDigits(char c) { return static_cast<unsigned char>(c) < '0'; }

bool startsWith(const Text& text, const Text& mark) { return text.compare(0, mark.size(), mark) == 0; }

void keepFirst(Text& text, std::size_t count) {
    if (text.size() > count) text.resize(count);
}

// A mark typed first stands alone, whatever follows it.
void applyLeadingMarks(Text& buffer) {
    if (startsWith(buffer, ".")) buffer = kEmpty;
    if (startsWith(buffer, kWithout)) buffer = kWithout;
    if (startsWith(buffer, kWith)) buffer = kWith;
}

void shapeValue(Text& buffer) {
    buffer = toLower(buffer);
    keepFirst(buffer, 4);
}

void shapePrinting(ProgramState& state, Text& buffer) {
    buffer = toLower(buffer);
    if (!buffer.empty() && aboveDigits(buffer.back())) buffer.pop_back();
    if (!buffer.empty() && belowDigits(buffer.back())) buffer.pop_back();
    keepFirst(buffer, 3);
    const Text& lastPrinting = state.catalogue.lastPrinting;
    if (numberOf(buffer) > numberOf(lastPrinting)) buffer = lastPrinting;
}

struct PosRule {
    int lowest;
    int highest;        // less the stamp count where countReduces
    bool countReduces;
    int firstOffset;    // stamp 1's column is posValue - firstOffset
};

// Indexed by the stamp column the digit was typed in; the three stamps
// always hold consecutive columns.
constexpr std::array<PosRule, 3> kPosRules = {{
    {1, 11, true, 0},
    {2, 12, true, 1},
    {3, 10, false, 2},
}};

void setAllPositions(ProgramState& state, const Text& pos) {
    for (StampRow& stamp : state.form.stamps) stamp.pos = pos;
}

void shapePosition(ProgramState& state, Text& buffer) {
    buffer = buffer.substr(buffer.size() - 1);
    const char typed = buffer[0];
    int posValue = -1;
    if (typed >= '1' && typed <= '9') posValue = typed - '0';
    else if (typed == '0') posValue = 10;
    else if (buffer == kEmpty) setAllPositions(state, kEmpty);
    else if (buffer == kWith) setAllPositions(state, kOe);  // the ø key arrives as "*"
    else if (typed == 'n' || typed == 'N') setAllPositions(state, "n");
    else state.console.beep();
    if (posValue < 0) return;

    const PosRule& rule = kPosRules[static_cast<std::size_t>(state.cursor.cursorCol - 1)];
    const int highest = rule.countReduces ? rule.highest - state.form.stampCount : rule.highest;
    if (posValue < rule.lowest || posValue > highest) {
        state.console.beep();
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const int column = posValue - rule.firstOffset + k;
        state.form.stamps[static_cast<std::size_t>(k)].pos = column == 10 ? Text("0") : decimal(column);
    }
}

void shapeOrientation(ProgramState& state, Text& buffer) {
    const Text last = toUpper(buffer.substr(buffer.size() - 1));
    if (last == "R" || last == "O" || last == "T" || last == "U") {
        buffer = last;
        return;
    }
    if (last != "." && last != kEmpty) state.console.beep();
    buffer = kEmpty;
}

void shapeFrameType(Text& buffer) {
    buffer = toUpper(buffer);
    keepFirst(buffer, 2);
    if (buffer == "3H") buffer = "3h";
}

void shapeOvalType(Text& buffer) {
    buffer = toUpper(buffer);
    keepFirst(buffer, 2);
    if (buffer.size() > 1) {
        if (aboveDigits(buffer.back())) keepFirst(buffer, 1);
        if (belowDigits(buffer.back())) keepFirst(buffer, 1);
    }
}

void shapeOfCode(Text& buffer) {
    buffer = toUpper(buffer);
    if (buffer.size() > 6) keepFirst(buffer, 5);
    if (buffer.back() == '.') return;  // a decimal dot may still be followed by digits
    if (aboveDigits(buffer.back())) keepFirst(buffer, 1);
    if (belowDigits(buffer.back())) keepFirst(buffer, 1);
}

void storeEntry(ProgramState& state, const Text& buffer) {
    SearchForm& form = state.form;
    const int fieldCode = 10 * state.cursor.cursorRow + state.cursor.cursorCol;
    if (fieldCode == 22) form.printingTo = buffer;  // typing the start sets the end too
    Text* field = formField(form, fieldCode);
    if (field == nullptr) return;  // the Pos row was stored while it was shaped
    *field = buffer;
    if (fieldCode == 12) {
        state.loader.printingLabel.clear();
        selectValue(state);
    }
}

void keepRangeInOrder(ProgramState& state) {
    SearchForm& form = state.form;
    const Text& lastPrinting = state.catalogue.lastPrinting;
    if (numberOf(form.printingFrom) > numberOf(lastPrinting)) form.printingFrom = lastPrinting;
    if (numberOf(form.printingTo) > numberOf(lastPrinting)) form.printingTo = lastPrinting;
    if (numberOf(form.printingTo) < numberOf(form.printingFrom)) form.printingTo = form.printingFrom;
}

}  // namespace

Text* formField(SearchForm& form, int fieldCode) {
    switch (fieldCode) {
        case 12: return &form.value;
        case 22: return &form.printingFrom;
        case 23: return &form.printingTo;
        default: break;
    }
    const int stamp = fieldCode % 10;
    if (stamp < 1 || stamp > 3) return nullptr;
    StampRow& row = form.stamps[static_cast<std::size_t>(stamp - 1)];
    switch (fieldCode / 10) {
        case 5: return &row.frameOrientation;
        case 6: return &row.frameType;
        case 7: return &row.ovalType;
        case 8: return &row.ofCode;
        default: return nullptr;
    }
}

void applyFieldEntry(ProgramState& state) {
    Text& buffer = state.cursor.editBuffer;
    if (buffer.empty()) return;
    applyLeadingMarks(buffer);

    switch (state.cursor.cursorRow) {
        case 1: shapeValue(buffer); break;
        case 2: shapePrinting(state, buffer); break;
        case 4: shapePosition(state, buffer); break;
        case 5: shapeOrientation(state, buffer); break;
        case 6: shapeFrameType(buffer); break;
        case 7: shapeOvalType(buffer); break;
        case 8: shapeOfCode(buffer); break;
        default: break;
    }

    storeEntry(state, buffer);
    keepRangeInOrder(state);

    // An erase, a "without" mark and a position are complete entries; any
    // other text stays pending so the next key extends it.
    if (buffer == kEmpty || buffer == kWithout || state.cursor.cursorRow == 4) buffer.clear();
}

}  // namespace dovudir
