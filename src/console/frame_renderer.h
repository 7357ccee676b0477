#pragma once
// Builds what the terminal must be sent to show a Screen, from what it was
// sent before: only the cells whose picture changed, colour codes only where
// the terminal's colours differ, and the shortest cursor moves. It keeps
// the terminal's colours and cursor place from frame to frame. Pure: it
// returns bytes and never touches a terminal.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/screen.h"
#include "console/terminal_colours.h"

namespace dovudir {

class FrameRenderer {
public:
    explicit FrameRenderer(ColourMode mode);

    // One synchronized update from the last frame to this screen; empty when
    // the terminal already shows it. rowsWritten (bit r - 1 for row r) may
    // leave out rows that hold the cells they held in the last frame this
    // renderer made; only the rows in it are compared.
    std::string render(const Screen& screen, std::uint32_t rowsWritten = Screen::kEveryRow);
    // The terminal's picture is lost (resize, resume): the next frame clears
    // the whole window and paints every cell, and sets the cursor shape anew.
    void forget();
    // The one-line notice shown instead of the picture while the window is
    // smaller than the screen; the picture is repainted once it fits again.
    std::string tooSmallNotice(int cols, int rows);

    // The cursor shape sequence parameter for PC cursor scan lines: a tall
    // cursor is a block, a low one (the form's lines 4-5) an underline.
    static int cursorShapeFor(int startLine, int endLine);

private:
    // A cell as the terminal shows it, in the colours of terminalPalette.
    struct Shown {
        unsigned char ch = 0;
        // Attribute indices whose colour parameters fg and bg have, for
        // building colour codes; only the colours count.
        std::uint8_t fgIndex = 0, bgIndex = 0;
        std::uint32_t fg = 0, bg = 0;  // a blank's text colour does not count
    };

    static std::size_t cellIndex(int row, int col) {
        return static_cast<std::size_t>((row - 1) * Screen::kCols + (col - 1));
    }

    // How the changed cells go out (frame_painting.cpp).
    void moveTo(std::string& out, int row, int col);
    // fgFree: the cell is a blank, whose text colour does not show.
    void setColours(std::string& out, const Shown& cell, bool fgFree);
    void writeCell(std::string& out, const Shown& cell, bool fgFree);
    // Without autowrap the cursor stays on the last column; where exactly
    // terminals differ, so it counts as unknown there.
    void advanceColumn() { col_ = col_ >= Screen::kCols ? 0 : col_ + 1; }
    // True when the cell can be written in the colours the terminal has now.
    bool fitsColours(std::size_t i) const;
    void reachCell(std::string& out, int row, int col);
    int paintCells(std::string& out, int row, int col, int lastCol);
    void reachAndPaintCell(std::string& out, int row, int col);
    // The first cell after i still to paint that shows text, or none.
    std::size_t nextDirtyText(std::size_t i) const;
    void paintRow(std::string& out, int row);
    // What each cell must show (frame_renderer.cpp).
    // Works out what the cells of a row must show and which differ from the
    // terminal, from column from to column to; false when none differ.
    // samePalette: the palette is the last frame's, so a cell unchanged
    // since then needs no work.
    bool compareRow(const Screen& screen, int row, int from, int to, bool full, bool samePalette);

    ColourMode mode_;
    bool known_ = false;
    // What each cell must show in the frame being built, which is what the
    // terminal shows once it is painted, and which cells still differ.
    std::array<Shown, Screen::kRows * Screen::kCols> want_{};
    std::array<bool, Screen::kRows * Screen::kCols> dirty_{};
    // The columns of each row between which cells may still differ; a row
    // with none has first > last. Only the rows in rowsWithRange_ may hold
    // a range.
    std::array<int, Screen::kRows> dirtyFirst_ = [] {
        std::array<int, Screen::kRows> none{};
        none.fill(Screen::kCols + 1);
        return none;
    }();
    std::array<int, Screen::kRows> dirtyLast_{};
    std::uint32_t rowsWithRange_ = 0;
    // The screen and palette of the last frame, and its colours as sent.
    std::array<Cell, Screen::kRows * Screen::kCols> lastCells_{};
    std::array<int, 16> lastPalette_{};
    std::array<std::uint32_t, 16> lastColours_{};
    // The SGR parameters of each of those, text and background, in room of
    // a fixed size (the longest, a true colour's, has 16 characters), so
    // that a colour code is put together without a call.
    struct Parameters {
        std::array<char, 16> chars{};
        std::size_t length = 0;
    };
    static Parameters keptParameters(const std::string& parameters);
    std::array<Parameters, 16> fgParameters_, bgParameters_;
    // The terminal's state as the last frame left it; rows and columns 0
    // where not known.
    std::uint32_t fg_ = 0, bg_ = 0;
    bool fgKnown_ = false, bgKnown_ = false;
    int row_ = 0, col_ = 0;
    bool cursorVisible_ = false;
    int cursorShape_ = -1;
    // Colour codes sent for the row being painted, counted from its start.
    int colourCodes_ = 0;
    // The row painted in the other order and the cells of the frame, kept
    // to save their allocations.
    std::string byColour_, cells_;
};

}  // namespace dovudir
