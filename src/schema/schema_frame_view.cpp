#include "schema/schema_frame_view.h"

#include <array>

#include "schema/schema_tables.h"
#include "state/schema_view.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

struct LegendItem {
    std::string_view text;
    std::string_view singleSheetText;  // what stands there when there is no sheet to choose
    int fg;
};

constexpr int kKeyColour = 1;
constexpr int kMeaningColour = 2;

constexpr std::array kLegend = {
    LegendItem{"          ", "          ", kKeyColour},
    LegendItem{"T: ", "T: ", kKeyColour},
    LegendItem{"Tryk  ", "Tryk  ", kMeaningColour},
    LegendItem{"A: ", "   ", kKeyColour},
    LegendItem{"A-ark  ", "       ", kMeaningColour},
    LegendItem{"B: ", "   ", kKeyColour},
    LegendItem{"B-ark  ", "       ", kMeaningColour},
    LegendItem{"O: ", "O: ", kKeyColour},
    LegendItem{"Ovaler  ", "Ovaler  ", kMeaningColour},
    LegendItem{"R: ", "R: ", kKeyColour},
    LegendItem{"Rammer  ", "Rammer  ", kMeaningColour},
    LegendItem{"Esc: ", "Esc: ", kKeyColour},
    LegendItem{"Exit          ", "Exit          ", kMeaningColour},
};

constexpr std::string_view kSheetWords[] = {"", " A-ark", " B-ark"};
constexpr std::string_view kSchemaNames[] = {"  Ovalskema OM/OF", "  Rammeskema RM/RF "};

// Returns the column behind the title.
int drawTitle(const SchemaView& view, std::string_view value, std::string_view printing, Screen& screen) {
    screen.setColour(5, 7);
    screen.writeAt(1, 1, Text(80, ' '));
    screen.moveTo(1, 11);
    screen.write(valueCaption(value));
    screen.write(" tryk " + printingCaption(value, printing));
    screen.write(kSheetWords[static_cast<std::size_t>(view.sheet)]);
    screen.write(kSchemaNames[static_cast<std::size_t>(view.schemaKind)]);
    return screen.writeCol();
}

void drawLegend(Sheet sheet, Screen& screen) {
    const bool singleSheet = sheet == Sheet::single;
    screen.moveTo(25, 1);
    for (const LegendItem& item : kLegend) {
        screen.setColour(item.fg, 7);
        screen.write(singleSheet ? item.singleSheetText : item.text);
    }
}

// Screen rows of the grid: two lines for each position row, with row 13
// between the upper and the lower half.
bool isGridRow(int screenRow) { return screenRow >= 3 && screenRow <= 23 && screenRow != 13; }

constexpr std::string_view kCellBlank = "     ";
constexpr std::string_view kBar = "│"_cp;
constexpr std::string_view kDoubleBar = "║"_cp;
constexpr std::string_view kRule = "══════"_cp;
constexpr std::string_view kRuleCross = "═════╬"_cp;
constexpr std::string_view kRuleEnd = "═════"_cp;

void drawGrid(Screen& screen) {
    screen.setColour(2, 7);
    for (int row = 3; row <= 23; ++row) {
        if (!isGridRow(row)) continue;
        screen.writeAt(row, 11, kCellBlank);
        for (int col = 2; col <= 10; ++col) {
            screen.write(col == 6 ? kDoubleBar : kBar);
            screen.write(kCellBlank);
        }
    }
    screen.moveTo(13, 11);
    for (int i = 0; i < 4; ++i) screen.write(kRule);
    screen.write(kRuleCross);
    for (int i = 0; i < 4; ++i) screen.write(kRule);
    screen.write(kRuleEnd);
}

Text rightAligned(int number, std::size_t width) {
    Text text = decimal(number);
    return Text(width > text.size() ? width - text.size() : 0, ' ') + text;
}

// The same labels on every sheet: sheet B's cells are read as 1 to 100 too.
void drawLabels(Screen& screen) {
    screen.setColour(7, 2);
    for (int r = 1; r <= 10; ++r) {
        screen.writeAt(cellRow(r), 8, rightAligned(10 * (r - 1) + 1, 2));
        screen.writeAt(cellRow(r), 71, decimal(10 * r));
    }
    screen.moveTo(2, 12);
    for (int c = 1; c <= 10; ++c) screen.write(rightAligned(c, 2) + "    ");
    screen.moveTo(24, 12);
    for (int c = 1; c <= 10; ++c) screen.write(rightAligned(90 + c, 3) + "   ");
}

}  // namespace

int cellRow(int row) { return row <= 5 ? 2 * row + 1 : 2 * row + 2; }
int cellCol(int col) { return 6 * col + 5; }

int drawSchemaFrame(const SchemaView& view, std::string_view value, std::string_view printing, Screen& screen) {
    screen.setColour(7, 2);
    screen.clear();
    const int titleEndCol = drawTitle(view, value, printing, screen);
    drawLegend(view.sheet, screen);
    drawGrid(screen);
    drawLabels(screen);
    return titleEndCol;
}

void drawMarginNote(Sheet shown, int marginSide, Screen& screen) {
    if (shown == Sheet::single) return;
    const int sheet = static_cast<int>(shown);
    const int margin = marginSide;
    screen.setColour(7, 2);
    if (margin == sheet)
        screen.writeAt(3, 4, "vm\x1a");
    else if ((sheet == 1 && margin == 2) || (sheet == 2 && margin == 1))
        screen.writeAt(3, 75, "\x1bvm");
}

}  // namespace dovudir
