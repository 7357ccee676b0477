#include "search/results_list_view.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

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

// Blanks for the status line's empty stretches, without a text made each frame.
std::string_view blanks(std::size_t count) {
    static constexpr std::array<char, kStatusWidth> kBlanks = [] {
        std::array<char, kStatusWidth> chars{};
        chars.fill(' ');
        return chars;
    }();
    return {kBlanks.data(), std::min(count, kBlanks.size())};
}

struct OrientationLook {
    char shown;
    int colour;
};

// "R" ↑, "O" ↓, "T" and "U" as themselves, anything else a blank.
OrientationLook orientationLook(char code) {
    static constexpr struct {
        char code;
        OrientationLook look;
    } kLooks[] = {{'R', {24, 1}}, {'O', {25, 4}}, {'T', {'T', 9}}, {'U', {'U', 4}}};
    for (const auto& entry : kLooks)
        if (entry.code == code) return entry.look;
    return {' ', kNormal};
}

// Characters 1 to 15, the three orientations and characters 20 to 54,
// shown at columns 27 to 79.
constexpr std::size_t kShownCells = 15 + 3 + 35;

void drawLine(Screen& screen, int stampCount, int row, const Text& storedLine, bool toned) {
    // Stored lines have their full width; others (none yet) are padded to it.
    Text padded;
    if (storedLine.size() != kResultLineWidth && !storedLine.empty()) padded = padRight(storedLine, kResultLineWidth);
    const Text& line = storedLine.size() == kResultLineWidth ? storedLine
                       : storedLine.empty()                  ? blankResultLine()
                                                             : padded;
    // The line is made here with the colour of each character and written
    // in one go, on background 7.
    std::array<char, kShownCells> chars;
    std::array<std::uint8_t, kShownCells> colours;
    auto put = [&](std::size_t at, std::string_view text, int colour) {
        std::copy(text.begin(), text.end(), chars.begin() + static_cast<std::ptrdiff_t>(at));
        std::fill_n(colours.begin() + static_cast<std::ptrdiff_t>(at), text.size(), static_cast<std::uint8_t>(colour));
    };
    int colour = toned ? kToned : kNormal;
    put(0, std::string_view(line).substr(0, 15), colour);
    // The orientations of the stamps not searched for are blanks in the
    // colour before them.
    for (std::size_t stamp = 1; stamp <= 3; ++stamp) {
        if (stamp > 1 && static_cast<std::size_t>(stampCount) < stamp) {
            put(14 + stamp, " ", colour);
            continue;
        }
        const OrientationLook look = orientationLook(line[14 + stamp]);
        colour = toned ? kToned : look.colour;
        put(14 + stamp, std::string_view(&look.shown, 1), colour);
    }
    colour = kNormal;
    for (const Piece& piece : kPieces) {
        colour = pieceColour(piece, line, toned, stampCount, colour);
        const auto from = static_cast<std::size_t>(piece.from);
        put(from - 2, std::string_view(line).substr(from - 1, static_cast<std::size_t>(piece.to) - from + 1), colour);
    }
    screen.setBackground(7);
    screen.moveTo(row, kFirstListCol);
    screen.write(std::string_view(chars.data(), chars.size()), colours);
    screen.setForeground(kNormal);
}

// A number as the list writes it: a blank (or its sign), the digits, a blank.
class SpacedNumber {
public:
    explicit SpacedNumber(int number) {
        const long long magnitude = number < 0 ? -static_cast<long long>(number) : number;
        chars_[0] = number < 0 ? '-' : ' ';
        const auto [end, error] = std::to_chars(chars_.data() + 1, chars_.data() + chars_.size() - 1, magnitude);
        *end = ' ';
        length_ = static_cast<std::size_t>(end + 1 - chars_.data());
    }
    std::string_view text() const { return {chars_.data(), length_}; }

private:
    std::array<char, 24> chars_{};
    std::size_t length_ = 0;
};

void drawStatusLine(Screen& screen, const ResultState& results, bool searching) {
    screen.setColour(7, 2);
    if (searching) {
        // Every progress frame: the line is written in one go, and the write
        // position left behind "fundet".
        const SpacedNumber count(results.foundCount);
        std::array<char, kStatusWidth> line;
        line.fill(' ');
        std::size_t length = 0;
        for (const std::string_view part : {" Søger "_cp, count.text(), std::string_view("fundet")}) {
            std::copy(part.begin(), part.end(), line.begin() + static_cast<std::ptrdiff_t>(length));
            length += part.size();
        }
        screen.writeAt(kStatusRow, kStatusCol, std::string_view(line.data(), line.size()));
        screen.moveTo(kStatusRow, kStatusCol + static_cast<int>(length));
    } else {
        screen.writeAt(kStatusRow, kStatusCol, blanks(kStatusWidth));
        screen.moveTo(kStatusRow, kStatusCol);
        const int found = results.foundCount;
        if (found == 0) screen.write(" Ingen fundet ");
        if (found > 0) {
            const SpacedNumber number(found);
            // The count and "fundet" fill nine columns at least.
            const auto digits = static_cast<int>(number.text().size()) - 1;
            screen.write(number.text());
            screen.write("fundet");
            screen.write(blanks(static_cast<std::size_t>(std::max(0, 8 - digits))));
        }
        if (found > 23) {
            screen.writeAt(kStatusRow, 40, results.listTop > 0 ? "PgUp Foregående"_cp : blanks(15));
            screen.writeAt(kStatusRow, 57, results.listTop != results.listedCount - 23 ? "PgDn Næste"_cp : blanks(10));
        } else {
            screen.writeAt(kStatusRow, 40, blanks(27));
        }
        if (found > 0) screen.writeAt(kStatusRow, 69, "Del Nedton");
    }
    screen.setColour(1, 7);
}

}  // namespace

void drawOrientationGlyph(Screen& screen, char code, bool tonedDown) {
    const OrientationLook look = orientationLook(code);
    screen.setForeground(tonedDown ? kToned : look.colour);
    screen.write(std::string_view(&look.shown, 1));
}

void drawResultsList(Screen& screen, const ResultState& results, int listStampCount, bool searching) {
    drawResultsLines(screen, results, listStampCount, searching, results.listTop + 1, results.listTop + kListRows);
}

void drawResultsLines(Screen& screen, const ResultState& results, int listStampCount, bool searching, int first,
                      int last) {
    for (int r = std::max(1, first - results.listTop); r <= std::min(kListRows, last - results.listTop); ++r) {
        const auto n = static_cast<std::size_t>(results.listTop + r);
        const bool inRange = n < results.resultLines.size();
        drawLine(screen, listStampCount, r + 1, inRange ? results.resultLines[n] : blankResultLine(),
                 inRange && !results.entryNormal[n]);
    }
    drawStatusLine(screen, results, searching);
}

}  // namespace dovudir
