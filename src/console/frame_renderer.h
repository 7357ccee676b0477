#pragma once
// Builds what the terminal must be sent to show a Screen, from what it was
// sent last: only changed cells, colour codes only where the colour
// changes. Pure: it returns bytes and never touches a terminal.

#include <array>
#include <cstdint>
#include <string>

#include "console/screen.h"
#include "console/terminal_colours.h"

namespace dovudir {

class FrameRenderer {
public:
    explicit FrameRenderer(ColourMode mode) : mode_(mode) {}

    // One synchronized update from the last frame to this screen; empty when
    // the terminal already shows it.
    std::string render(const Screen& screen);
    // The terminal's picture is lost (resize, resume): the next frame clears
    // the whole window and paints every cell, and sets the cursor shape anew.
    void forget() {
        known_ = false;
        cursorShape_ = -1;
    }
    // The one-line notice shown instead of the picture while the window is
    // smaller than the screen; the picture is repainted once it fits again.
    std::string tooSmallNotice(int cols, int rows);

    // The cursor shape sequence parameter for PC cursor scan lines: a tall
    // cursor is a block, a low one (the form's lines 4-5) an underline.
    static int cursorShapeFor(int startLine, int endLine);

private:
    ColourMode mode_;
    bool known_ = false;
    std::array<Cell, Screen::kRows * Screen::kCols> cells_{};
    std::array<int, 16> palette_{};
    bool cursorVisible_ = false;
    int cursorRow_ = 0, cursorCol_ = 0, cursorShape_ = -1;
};

}  // namespace dovudir
