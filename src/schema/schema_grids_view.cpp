#include "schema/schema_grids_view.h"

#include "schema/schema_cell_text.h"
#include "schema/schema_frame_view.h"
#include "schema/schema_tables.h"

namespace dovudir {

namespace {

int firstPositionOf(Sheet sheet) { return sheet == Sheet::b ? 101 : 1; }

int positionAt(Sheet sheet, int row, int col) { return firstPositionOf(sheet) + 10 * (row - 1) + col - 1; }

// Works out the majority once per screen, then hands each cell to draw.
template <typename DrawCell>
void forEachCell(const SchemaParts& parts, DrawCell drawCell) {
    const Sheet sheet = parts.view.sheet;
    const bool invertedMajority =
        hasInvertedMajority(parts.loader.frames, firstPositionOf(sheet), parts.loader.loader.frameSetWanted);
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) drawCell(r, c, positionAt(sheet, r, c), invertedMajority);
}

void drawMark(bool invertedMajority, const FrameEntry& frame, int r, int c, int plainColour, Screen& screen) {
    OrientationMark mark = orientationMark(frame, invertedMajority);
    screen.moveTo(cellRow(r), cellCol(c));
    screen.setColour(mark.emphasised ? 4 : plainColour, 7);
    screen.write(mark.text);
}

}  // namespace

void drawOvalSchema(const SchemaParts& parts, Screen& screen) {
    forEachCell(parts, [&](int r, int c, int p, bool invertedMajority) {
        const OvalEntry& oval = parts.loader.ovals[static_cast<std::size_t>(p)];
        const FrameEntry& frame = parts.loader.frames[static_cast<std::size_t>(p)];
        drawMark(invertedMajority, frame, r, c, 3, screen);
        screen.setColour(1, 7);
        screen.write(fourCharText(oval.om, isShaded(SchemaKind::oval, oval, frame)));

        const Text of = displayedOfOverride(parts.value, parts.printingFrom, p).value_or(ofCellText(oval.of));
        screen.setColour(5, 7);
        screen.writeAt(cellRow(r) + 1, cellCol(c), of);
    });
}

void drawFrameSchema(const SchemaParts& parts, int titleEndCol, Screen& screen) {
    screen.setColour(5, 7);
    screen.writeAt(1, titleEndCol, " Setting " + settingCaption(parts.loader.loader.frameSetName, parts.view.sheet));

    forEachCell(parts, [&](int r, int c, int p, bool invertedMajority) {
        const OvalEntry& oval = parts.loader.ovals[static_cast<std::size_t>(p)];
        const FrameEntry& frame = parts.loader.frames[static_cast<std::size_t>(p)];
        drawMark(invertedMajority, frame, r, c, 2, screen);
        screen.setColour(1, 7);
        screen.write(fourCharText(frame.rm, isShaded(SchemaKind::frame, oval, frame)));
        screen.setColour(3, 7);
        screen.writeAt(cellRow(r) + 1, cellCol(c), rfCellText(frame.rf));
    });
}

}  // namespace dovudir
