#include "datafile/transform_table.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace dovudir {

namespace {

// Row moves of one sheet: entry r - 1 names the old row that becomes row r;
// a negative number -k means old row k with its columns turned round.
using SheetMoves = std::array<int, 10>;

enum class Flip { none, afterTwo, afterTen };

struct Directive {
    SheetMoves sheetA;
    SheetMoves sheetB;
    Flip flip = Flip::none;
    bool flipLastRowOnly = false;  // the flip touches only row 10 of each sheet
};

constexpr SheetMoves kStay = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr SheetMoves kHalfTurn = {-10, -9, -8, -7, -6, -5, -4, -3, -2, -1};
constexpr SheetMoves kLastRowFromThird = {1, 2, 4, 5, 6, 7, 8, 9, 10, 3};

// Directives 2-10; 0 clears and is handled apart.
constexpr std::optional<Directive> directive(int n) {
    switch (n) {
    case 2: return Directive{kHalfTurn, kHalfTurn, Flip::afterTwo, false};
    case 3: return Directive{{10, 2, 3, 4, 5, 6, 7, 8, 9, 1}, {10, 2, 3, 4, 5, 6, 7, 8, 9, 1}};
    case 4: return Directive{{1, 10, 3, 4, 5, 6, 7, 8, 9, 2}, {1, 10, 3, 4, 5, 6, 7, 8, 9, 2}};
    case 5: return Directive{{10, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {10, 1, 2, 3, 4, 5, 6, 7, 8, 9}};
    case 6: return Directive{{2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, {2, 3, 4, 5, 6, 7, 8, 9, 10, 1}};
    case 7: return Directive{kLastRowFromThird, kLastRowFromThird};
    case 8: return Directive{{1, 2, 3, 5, 6, 7, 8, 9, 10, 4}, kLastRowFromThird};
    case 9: return Directive{{1, 2, 3, 4, 5, 6, 7, 8, 9, -10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, -10}};
    case 10: return Directive{kStay, kStay, Flip::afterTen, true};
    default: return std::nullopt;
    }
}

struct FlipRow {
    std::string_view before;
    std::string_view afterTwo;
    std::string_view afterTen;
};

constexpr std::string_view kInverted = "\x19";

constexpr FlipRow kFlips[] = {
    {"", kInverted, kInverted},   {" ", kInverted, kInverted}, {"R", kInverted, kInverted},
    {kInverted, " ", " "},        {"O", "O", " "},             {"T", "U", "U"},
    {"U", "T", "T"},
};

void flipOrientation(FieldText& orientation, Flip flip) {
    for (const FlipRow& row : kFlips) {
        if (orientation != row.before) continue;
        orientation = flip == Flip::afterTwo ? row.afterTwo : row.afterTen;
        return;
    }
}

// The old position each sheet position takes its entry from under d.
using Sources = std::array<std::uint8_t, kLastSheetPosition + 1>;

constexpr Sources sourcesOf(const Directive& d) {
    Sources from{};
    for (int sheet = 0; sheet < 2; ++sheet) {
        const SheetMoves& moves = sheet == 0 ? d.sheetA : d.sheetB;
        const int base = sheet * kSheetPositions;
        for (int row = 1; row <= 10; ++row) {
            const int source = moves[static_cast<std::size_t>(row - 1)];
            const bool turned = source < 0;
            const int oldRow = turned ? -source : source;
            for (int col = 1; col <= 10; ++col) {
                const int oldCol = turned ? 11 - col : col;
                from[static_cast<std::size_t>(base + 10 * (row - 1) + col)] =
                    static_cast<std::uint8_t>(base + 10 * (oldRow - 1) + oldCol);
            }
        }
    }
    return from;
}

// Each directive's sources, worked out once; entry 0 stays.
constexpr std::array<Sources, 11> kSources = [] {
    std::array<Sources, 11> sources{};
    for (int n = 2; n <= 10; ++n) sources[static_cast<std::size_t>(n)] = sourcesOf(*directive(n));
    return sources;
}();

// The moves in place below follow each cycle back to where it started,
// which only a permutation of the sheet positions does.
constexpr bool movesArePermutations() {
    for (int n = 2; n <= 10; ++n) {
        std::array<int, kLastSheetPosition + 1> taken{};
        const Sources& from = kSources[static_cast<std::size_t>(n)];
        for (std::size_t p = 1; p <= kLastSheetPosition; ++p) {
            if (from[p] < 1 || from[p] > kLastSheetPosition) return false;
            ++taken[from[p]];
        }
        for (std::size_t p = 1; p <= kLastSheetPosition; ++p)
            if (taken[p] != 1) return false;
    }
    return true;
}
static_assert(movesArePermutations());

// Moves the entries of both sheets, each read from the table as it was. The
// moves are a permutation, so they are made in place, cycle by cycle, and
// the positions that keep their entry are not touched: this runs for every
// transformation line of every printing and setting.
template <typename Entry>
void moveSheets(std::array<Entry, kPositionCount>& table, int n) {
    const Sources& from = kSources[static_cast<std::size_t>(n)];
    std::array<bool, kLastSheetPosition + 1> moved{};
    for (std::size_t start = 1; start <= kLastSheetPosition; ++start) {
        if (moved[start] || from[start] == start) continue;
        Entry first = std::move(table[start]);
        std::size_t to = start;
        for (std::size_t source = from[to]; source != start; source = from[to]) {
            table[to] = std::move(table[source]);
            moved[to] = true;
            to = source;
        }
        table[to] = std::move(first);
        moved[to] = true;
    }
}

void clearEntry(OvalEntry& e) {
    static_assert(sizeof(OvalEntry) == 5 * sizeof(FieldText), "clear every field");
    FieldText::clearAll(e.om, e.of, e.omAlt, e.ofAlt, e.ovalUnknown);
}

void clearEntry(FrameEntry& e) {
    static_assert(sizeof(FrameEntry) == 5 * sizeof(FieldText), "clear every field");
    FieldText::clearAll(e.orientation, e.rm, e.rf, e.frameMark, e.frameUnknown);
}

}  // namespace

bool changesTable(int n) { return n == 0 || directive(n).has_value(); }

void transformTable(OvalTable& table, int n) {
    if (n == 0) {
        for (int p = 1; p <= kLastPosition; ++p) clearEntry(table[static_cast<std::size_t>(p)]);
        return;
    }
    if (directive(n)) moveSheets(table, n);
}

void transformTable(FrameTable& table, int n) {
    if (n == 0) {
        for (int p = 1; p <= kLastSheetPosition; ++p) clearEntry(table[static_cast<std::size_t>(p)]);
        return;
    }
    auto d = directive(n);
    if (!d) return;
    moveSheets(table, n);
    if (d->flip == Flip::none) return;
    for (int p = 1; p <= kLastSheetPosition; ++p) {
        bool lastRow = (p - 1) % kSheetPositions >= 90;
        if (!d->flipLastRowOnly || lastRow) flipOrientation(table[static_cast<std::size_t>(p)].orientation, d->flip);
    }
}

}  // namespace dovudir
