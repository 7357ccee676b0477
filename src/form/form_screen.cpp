#include "form/form_screen.h"

#include <array>
#include <string_view>

#include "console/screen.h"
#include "state/search_form.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

struct LegendItem {
    int row;
    int col;
    std::string_view key;      // drawn in 1 on 7
    std::string_view meaning;  // drawn in 2 on 7 right behind the key
};

constexpr std::array<LegendItem, 13> kLegend = {{
    {13, 3, "<Retur> ", "Søg"_cp},
    {15, 3, "§ "_cp, "Incl.\"ukendte OM\""},
    {16, 3, "R ", "Ret ram"},
    {16, 14, "O ", "Omv ram"},
    {17, 3, "T ", "Tyk ret"},
    {17, 14, "U ", "Tyk omv"},
    {18, 3, ". ", "Fjern"},
    {18, 12, "Tab ", "Nulstil"},
    {19, 3, "- ", "Minus"},
    {19, 14, "* ", "Incl."},
    {20, 3, "Alt-S ", "Skema"},
    {21, 3, "Alt-I ", "Info"},
    {21, 15, "Esc ", "Exit"},
}};

constexpr std::string_view kListHeader = " ┌Tryk┐ ┌─Pos─┐ ┌↕┐ ┌───RM───┐ ┌──OM──┐ ┌─────OF─────┐ "_cp;

// Screen columns of the three stamps' fields.
constexpr std::array<int, 3> kStampCols = {9, 14, 19};

Text repeated(std::string_view glyph, int times) {
    Text out;
    for (int i = 0; i < times; ++i) out += glyph;
    return out;
}

// A long OF entry is shown from its first "." on; one without a dot cannot
// be shortened and is shown whole (the padding then cuts it).
Text ofDisplayOf(const Text& ofCode) {
    if (ofCode.size() <= 5) return ofCode;
    int dot = findText(ofCode, ".");
    return dot == 0 ? ofCode : ofCode.substr(static_cast<std::size_t>(dot - 1));
}

}  // namespace

void drawMainScreen(Screen& screen, const Text& titleLine, const Text& copyrightLine) {
    screen.setColour(2, 7);
    screen.clear();

    for (int row = 1; row <= Screen::kRows; ++row) {
        screen.writeAt(row, 25, "█"_cp);
        screen.writeAt(row, 80, "█"_cp);
    }

    for (const LegendItem& item : kLegend) {
        screen.setColour(1, 7);
        screen.writeAt(item.row, item.col, item.key);
        screen.setColour(2, 7);
        screen.write(item.meaning);
    }

    // Title block: the half blocks make the dark band start and end mid-row.
    const Text halfBlocks = repeated("▄"_cp, 22);
    screen.setColour(2, 7);
    screen.writeAt(22, 2, halfBlocks);
    screen.setColour(7, 2);
    screen.writeAt(23, 2, " " + titleLine + " ");
    screen.writeAt(24, 2, " " + copyrightLine + " ");
    screen.writeAt(25, 2, halfBlocks);

    screen.writeAt(1, 26, kListHeader);
    screen.writeAt(25, 26, Text(55, ' '));
    screen.setColour(1, 7);
}

void drawFormTop(Screen& screen, const SearchForm& form) {
    const int stampCount = form.stampCount;

    screen.setColour(6, 7);
    screen.writeAt(1, 2, "┌─┐"_cp);
    screen.writeAt(2, 2, "│ │"_cp);
    screen.writeAt(3, 2, "└─┘"_cp);
    screen.setColour(5, 7);
    screen.writeAt(2, 3, "█"_cp);

    screen.moveTo(11, 3);
    for (int count = 1; count <= 3; ++count) {
        screen.setColour(1, 7);
        screen.write(count == 1 ? "F1 " : count == 2 ? "  F2 " : "  F3 ");
        screen.setColour(stampCount == count ? 5 : 3, 7);
        screen.write(repeated("■"_cp, count));
    }
    screen.setColour(1, 7);
}

void drawFormFields(Screen& screen, const SearchForm& form) {

    screen.setForeground(1);
    screen.writeAt(2, 6, "Værdi"_cp);
    screen.writeAt(3, 6, "Tryk");
    screen.writeAt(5, 3, "Pos");
    screen.writeAt(8, 3, "OM.");
    screen.writeAt(9, 3, "OF.");
    screen.writeAt(7, 3, "RM.");
    screen.writeAt(6, 3, " ↕"_cp);

    screen.writeAt(2, 14, padRight(form.value, 4));
    screen.writeAt(3, 14, padRight(form.printingFrom, 3));
    screen.write("-");
    screen.writeAt(3, 19, padRight(form.printingTo, 3));

    for (std::size_t k = 0; k < 3; ++k) {
        // Columns of stamps beyond the count are written invisibly, so they
        // keep their contents but show nothing.
        if ((k == 1 && form.stampCount < 2) || (k == 2 && form.stampCount < 3)) screen.setForeground(15);
        const StampRow& stamp = form.stamps[k];
        const int col = kStampCols[k];
        screen.writeAt(5, col, "." + padRight(stamp.pos, 1));
        screen.writeAt(8, col, padRight(stamp.ovalType, 3));
        screen.writeAt(9, col, padRight(ofDisplayOf(stamp.ofCode), 5));
        screen.writeAt(7, col, padRight(stamp.frameType, 3));
        screen.writeAt(6, col, padRight(stamp.frameOrientation, 1));
    }
    screen.setForeground(1);
}

void drawUnknownOvalsMark(Screen& screen, const SearchForm& form) {
    if (form.includeUnknownOvals) {
        screen.setColour(2, 7);
        screen.writeAt(15, 5, "Incl.");
    } else {
        screen.setColour(4, 7);
        screen.writeAt(15, 5, "Excl.");
    }
    screen.setColour(1, 7);
}

}  // namespace dovudir
