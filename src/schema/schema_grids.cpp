#include "schema/schema_grids.h"

#include "schema/schema_cell_text.h"
#include "schema/schema_frame.h"
#include "schema/schema_tables.h"
#include "state/program_state.h"

namespace dovudir {

namespace {

int firstPositionOf(int sheet) { return sheet == 2 ? 101 : 1; }

int positionAt(int sheet, int row, int col) { return firstPositionOf(sheet) + 10 * (row - 1) + col - 1; }

// Works out the majority once per screen, then hands each cell to draw.
template <typename DrawCell>
void forEachCell(ProgramState& state, DrawCell drawCell) {
    const int sheet = state.view.sheet;
    state.view.invertedMajority =
        hasInvertedMajority(state.frames, firstPositionOf(sheet), state.loader.frameSetWanted) ? 1 : 0;
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) drawCell(r, c, positionAt(sheet, r, c));
}

void drawMark(ProgramState& state, const FrameEntry& frame, int r, int c, int plainColour) {
    OrientationMark mark = orientationMark(frame, state.view.invertedMajority == 1);
    state.screen.moveTo(cellRow(r), cellCol(c));
    state.screen.setColour(mark.emphasised ? 4 : plainColour, 7);
    state.screen.write(mark.text);
}

}  // namespace

void drawOvalSchema(ProgramState& state) {
    Screen& screen = state.screen;
    forEachCell(state, [&](int r, int c, int p) {
        const OvalEntry& oval = state.ovals[static_cast<std::size_t>(p)];
        const FrameEntry& frame = state.frames[static_cast<std::size_t>(p)];
        drawMark(state, frame, r, c, 3);
        screen.setColour(1, 7);
        screen.write(fourCharText(oval.om, isShaded(SchemaKind::oval, oval, frame)));

        const Text of = displayedOfOverride(state.form.value, state.form.printingFrom, p).value_or(ofCellText(oval.of));
        screen.setColour(5, 7);
        screen.writeAt(cellRow(r) + 1, cellCol(c), of);
    });
}

void drawFrameSchema(ProgramState& state) {
    Screen& screen = state.screen;
    screen.setColour(5, 7);
    screen.writeAt(1, state.view.titleEndCol, " Setting " + settingCaption(state.loader.frameSetName, state.view.sheet));

    forEachCell(state, [&](int r, int c, int p) {
        const OvalEntry& oval = state.ovals[static_cast<std::size_t>(p)];
        const FrameEntry& frame = state.frames[static_cast<std::size_t>(p)];
        drawMark(state, frame, r, c, 2);
        screen.setColour(1, 7);
        screen.write(fourCharText(frame.rm, isShaded(SchemaKind::frame, oval, frame)));
        screen.setColour(3, 7);
        screen.writeAt(cellRow(r) + 1, cellCol(c), rfCellText(frame.rf));
    });
}

}  // namespace dovudir
