#include "search/results_list.h"

#include <algorithm>
#include <array>

#include "search/hit_sink.h"
#include "console/screen.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

constexpr int kListRows = 23;
constexpr int kFirstListCol = 27;
constexpr int kStatusRow = 25;
constexpr int kStatusCol = 26;
constexpr int kStatusWidth = 54;

constexpr int kNormal = 1;
constexpr int kToned = 3;
constexpr int kHidden = 7;   // on background 7: the columns of stamps outside the group
constexpr int kUnknown = 5;  // the value's centre colour

// How a piece of a line is coloured when its stamp is shown.
enum class Tint {
    plain,  // 3 toned down, else 1
    keep,   // the colour of the piece before it
    oval,   // 3 toned down, 5 on an unknown oval, else 1
};

struct Piece {
    int from, to;     // characters of the line, from 1
    Tint tint;
    int unknownAt;    // for ovals: the character that holds "?" of an unknown oval
    int hiddenBelow;  // hidden while listStampCount is below this (0: never)
};

// Characters 20 to 54 of a line, shown at columns 45 to 79.
constexpr std::array<Piece, 11> kPieces = {{
    {20, 22, Tint::plain, 0, 0},
    {23, 26, Tint::keep, 0, 2},
    {27, 31, Tint::keep, 0, 3},
    {32, 33, Tint::oval, 33, 0},
    {34, 34, Tint::plain, 0, 2},
    {35, 36, Tint::oval, 35, 2},
    {37, 37, Tint::plain, 0, 3},
    {38, 40, Tint::oval, 38, 3},
    {41, 44, Tint::plain, 0, 0},
    {45, 49, Tint::keep, 0, 2},
    {50, 54, Tint::keep, 0, 3},
}};

int pieceColour(const Piece& piece, const Text& line, bool toned, int stampCount, int current) {
    if (piece.hiddenBelow != 0 && stampCount < piece.hiddenBelow) return kHidden;
    if (piece.tint == Tint::keep) return current;
    if (toned) return kToned;
    if (piece.tint == Tint::oval && line[static_cast<std::size_t>(piece.unknownAt - 1)] == '?') return kUnknown;
    return kNormal;
}

// The rows below the last result are drawn from this, at every progress frame.
const Text& blankResultLine() {
    static const Text blank(kResultLineWidth, ' ');
    return blank;
}

std::string_view lineChars(std::string_view line, int from, int to) {
    return line.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

void drawLine(Screen& screen, int stampCount, int row, const Text& storedLine, bool toned) {
    // Stored lines have their full width; others (none yet) are padded to it.
    Text padded;
    if (storedLine.size() != kResultLineWidth && !storedLine.empty()) padded = padRight(storedLine, kResultLineWidth);
    const Text& line = storedLine.size() == kResultLineWidth ? storedLine
                       : storedLine.empty()                  ? blankResultLine()
                                                             : padded;
    screen.setBackground(7);
    screen.moveTo(row, kFirstListCol);
    screen.setForeground(toned ? kToned : kNormal);
    screen.write(lineChars(line, 1, 15));
    drawOrientationGlyph(screen, line[15], toned);
    if (stampCount < 2) screen.write(" ");
    else drawOrientationGlyph(screen, line[16], toned);
    if (stampCount < 3) screen.write(" ");
    else drawOrientationGlyph(screen, line[17], toned);
    int colour = kNormal;
    for (const Piece& piece : kPieces) {
        colour = pieceColour(piece, line, toned, stampCount, colour);
        screen.setForeground(colour);
        screen.write(lineChars(line, piece.from, piece.to));
    }
    screen.setForeground(kNormal);
}

// A number as the list writes it: a blank (or its sign), the digits, a blank.
Text spacedNumber(int number) { return (number < 0 ? "-" : " ") + decimal(number < 0 ? -number : number) + " "; }

void drawStatusLine(Screen& screen, const ResultState& results, bool searching) {
    screen.setColour(7, 2);
    screen.writeAt(kStatusRow, kStatusCol, Text(kStatusWidth, ' '));
    screen.moveTo(kStatusRow, kStatusCol);
    if (searching) {
        screen.write(" Søger"_cp);
        screen.writeAt(kStatusRow, 33, spacedNumber(results.foundCount) + "fundet");
    } else {
        const int found = results.foundCount;
        if (found == 0) screen.write(" Ingen fundet ");
        if (found > 0) {
            const int digits = static_cast<int>(decimal(found).size()) + 1;
            screen.write(spacedNumber(found) + "fundet" + Text(static_cast<std::size_t>(std::max(0, 8 - digits)), ' '));
        }
        if (found > 23) {
            screen.writeAt(kStatusRow, 40, results.listTop > 0 ? "PgUp Foregående"_cp : std::string_view("               "));
            screen.writeAt(kStatusRow, 57,
                           results.listTop != results.listedCount - 23 ? "PgDn Næste"_cp : std::string_view("          "));
        } else {
            screen.writeAt(kStatusRow, 40, Text(27, ' '));
        }
        if (found > 0) screen.writeAt(kStatusRow, 69, "Del Nedton");
    }
    screen.setColour(1, 7);
}

}  // namespace

void drawOrientationGlyph(Screen& screen, char code, bool tonedDown) {
    struct Glyph {
        char code;
        char shown;
        int colour;
    };
    static constexpr Glyph kGlyphs[] = {{'R', 24, 1}, {'O', 25, 4}, {'T', 'T', 9}, {'U', 'U', 4}};
    char shown = ' ';
    int colour = kNormal;
    for (const Glyph& glyph : kGlyphs)
        if (glyph.code == code) {
            shown = glyph.shown;
            colour = glyph.colour;
        }
    screen.setForeground(tonedDown ? kToned : colour);
    screen.write(std::string_view(&shown, 1));
}

void drawResultsList(Screen& screen, const ResultState& results, int listStampCount, bool searching) {
    for (int r = 1; r <= kListRows; ++r) {
        const auto n = static_cast<std::size_t>(results.listTop + r);
        const bool inRange = n < results.resultLines.size();
        drawLine(screen, listStampCount, r + 1, inRange ? results.resultLines[n] : Text(), inRange && !results.entryNormal[n]);
    }
    drawStatusLine(screen, results, searching);
}

void drawResultsStatus(Screen& screen, const ResultState& results, bool searching) {
    drawStatusLine(screen, results, searching);
}

}  // namespace dovudir
