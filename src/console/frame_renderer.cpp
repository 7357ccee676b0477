#include "console/frame_renderer.h"

#include <algorithm>
#include <bit>
#include <string_view>
#include <utility>

#include "console/control_sequence.h"
#include "console/row_difference.h"
#include "console/terminal_glyphs.h"
#include "console/window_notice.h"

namespace dovudir {
namespace {

constexpr std::string_view kSyncOn = "\x1b[?2026h";
constexpr std::string_view kSyncOff = "\x1b[?2026l";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Default colours first, so the part of a larger window outside the screen
// stays in the terminal's own colours.
constexpr std::string_view kClearWindow = "\x1b[0m\x1b[2J";
// An update up to this size goes out as one short write, too quick for the
// cursor's way across the screen to show; a larger one hides the cursor
// while it is drawn.
constexpr std::size_t kSmallUpdate = 160;

}  // namespace

FrameRenderer::FrameRenderer(ColourMode mode) : mode_(mode) { forget(); }

void FrameRenderer::forget() {
    known_ = false;
    cursorShape_ = -1;
    fgKnown_ = bgKnown_ = false;
    row_ = col_ = 0;
    cursorVisible_ = true;  // not known: hide it before painting
}

int FrameRenderer::cursorShapeFor(int startLine, int endLine) {
    constexpr int kBlinkingBlock = 1, kBlinkingUnderline = 3;
    return endLine - startLine >= 3 ? kBlinkingBlock : kBlinkingUnderline;
}

FrameRenderer::Parameters FrameRenderer::keptParameters(const std::string& parameters) {
    Parameters kept;
    kept.length = std::min(parameters.size(), kept.chars.size());
    std::copy_n(parameters.begin(), kept.length, kept.chars.begin());
    return kept;
}

bool FrameRenderer::compareRow(const Screen& screen, int row, int from, int to, bool full, bool samePalette) {
    const std::array<std::uint32_t, 16>& colours = lastColours_;
    auto shownAs = [&colours](const Cell& cell) {
        Shown want{cell.ch, cell.fg, cell.bg, colours[cell.fg], colours[cell.bg]};
        // Text that shows in its background's colour goes out as a blank,
        // so a selection on the terminal never copies what is hidden.
        if (want.fg == want.bg) want.ch = ' ';
        return want;
    };
    if (full) {
        // Every cell is painted: nothing to compare.
        for (std::size_t i = cellIndex(row, from); i <= cellIndex(row, to); ++i) {
            want_[i] = shownAs(screen.cells()[i]);
            dirty_[i] = true;
            lastCells_[i] = screen.cells()[i];
        }
        dirtyFirst_[static_cast<std::size_t>(row - 1)] = from;
        dirtyLast_[static_cast<std::size_t>(row - 1)] = to;
        rowsWithRange_ |= std::uint32_t{1} << (row - 1);
        return true;
    }
    int firstDirty = Screen::kCols + 1, lastDirty = 0;
    for (std::size_t i = cellIndex(row, from); i <= cellIndex(row, to); ++i) {
        const Cell& cell = screen.cells()[i];
        // Under the same palette a cell as it was in the last frame is shown
        // already, and what it must show stands as that frame worked it out.
        if (samePalette && cell == lastCells_[i]) {
            dirty_[i] = false;
            continue;
        }
        const Shown want = shownAs(cell);
        const Shown& was = want_[i];
        dirty_[i] = want.ch != was.ch || want.bg != was.bg || (!isBlank(want.ch) && want.fg != was.fg);
        if (dirty_[i]) {
            const int col = from + static_cast<int>(i - cellIndex(row, from));
            firstDirty = std::min(firstDirty, col);
            lastDirty = col;
        }
        // The text colour of a blank, which nothing compares, is the screen's.
        want_[i] = want;
        lastCells_[i] = cell;
    }
    dirtyFirst_[static_cast<std::size_t>(row - 1)] = firstDirty;
    dirtyLast_[static_cast<std::size_t>(row - 1)] = lastDirty;
    rowsWithRange_ |= std::uint32_t{1} << (row - 1);
    return lastDirty > 0;
}

std::string FrameRenderer::render(const Screen& screen, std::uint32_t rowsWritten) {
    // The colours follow the palette registers; the 16-colour choice
    // depends on all of them, so it is made anew only when one changes.
    const bool samePalette = known_ && screen.paletteRegisters() == lastPalette_;
    if (!samePalette) {
        lastPalette_ = screen.paletteRegisters();
        lastColours_ = terminalPalette(lastPalette_, mode_);
        for (std::size_t k = 0; k < lastColours_.size(); ++k) {
            fgParameters_[k] = keptParameters(colourParameters(lastColours_[k], false, mode_));
            bgParameters_[k] = keptParameters(colourParameters(lastColours_[k], true, mode_));
        }
    }

    const bool visible = screen.cursorVisible();
    const int cursorRow = std::clamp(screen.cursorRow(), 1, Screen::kRows);
    const int cursorCol = std::clamp(screen.cursorCol(), 1, Screen::kCols);
    const int shape = cursorShapeFor(screen.cursorStart(), screen.cursorEnd());

    const bool full = !known_;
    std::string& cells = cells_;
    cells.clear();
    if (full) {
        cells += kClearWindow;
        fgKnown_ = bgKnown_ = false;
    }
    // A row as it was in the last frame, under the same palette, is on the
    // terminal already: most frames change a few rows only. Of the others
    // only the cells that differ from the last frame can need painting.
    std::uint32_t rowsChanged = 0;
    const bool everyCell = full || !samePalette;
    // Only the rows compared for the last frame can still hold a range.
    for (std::uint32_t rows = std::exchange(rowsWithRange_, 0); rows != 0; rows &= rows - 1) {
        const auto r = static_cast<std::size_t>(std::countr_zero(rows));
        dirtyFirst_[r] = Screen::kCols + 1;
        dirtyLast_[r] = 0;
    }
    for (std::uint32_t rows = everyCell ? Screen::kEveryRow : rowsWritten & Screen::kEveryRow; rows != 0; rows &= rows - 1) {
        const int row = std::countr_zero(rows) + 1;
        int from = 1, to = Screen::kCols;
        if (!everyCell && !differingColumns(&screen.cells()[cellIndex(row, 1)], &lastCells_[cellIndex(row, 1)], from, to)) continue;
        if (compareRow(screen, row, from, to, full, !everyCell)) rowsChanged |= std::uint32_t{1} << (row - 1);
    }
    // A full repaint ends on the cursor's row: the cursor is then a shorter
    // move away (except at the top left, three bytes from anywhere), and
    // the terminal is left in that row's colours, which the next frame most
    // often needs. The rows below the last go first, then the rest.
    const bool home = cursorRow == 1 && cursorCol == 1;
    const int lastRow = full && visible && !home ? cursorRow : Screen::kRows;
    const std::uint32_t upToLast = (std::uint32_t{1} << lastRow) - 1;
    for (std::uint32_t rows : {rowsChanged & ~upToLast, rowsChanged & upToLast})
        for (; rows != 0; rows &= rows - 1) paintRow(cells, std::countr_zero(rows) + 1);
    const bool cursorMoves = visible && (cursorRow != row_ || cursorCol != col_);
    const bool cursorChanged = full || visible != cursorVisible_ || cursorMoves || (visible && shape != cursorShape_);
    if (cells.empty() && !cursorChanged) return "";

    const bool hide = cursorVisible_ && (!visible || cells.size() > kSmallUpdate);
    std::string out;
    out.reserve(cells.size() + 64);
    out += kSyncOn;
    if (hide) out += kHideCursor;
    out += cells;
    if (visible) {
        if (shape != cursorShape_) {
            ControlSequence seq(out);
            seq << "\x1b[";
            seq.number(shape) << " q";
        }
        if (cursorMoves) moveTo(out, cursorRow, cursorCol);
        if (hide || !cursorVisible_) out += kShowCursor;
        cursorShape_ = shape;
    }
    out += kSyncOff;

    known_ = true;
    cursorVisible_ = visible;
    return out;
}

std::string FrameRenderer::tooSmallNotice(int cols, int rows) {
    forget();
    const std::string text = windowTooSmallText(cols, rows);
    std::string out;
    out += kSyncOn;
    out += kHideCursor;
    out += kClearWindow;
    out += "\x1b[1;1H";
    // Cut to the window's width, counting characters, not UTF-8 bytes.
    int shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool starts = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (starts && cols > 0 && ++shown > cols) break;
        out += text[i];
    }
    out += kSyncOff;
    return out;
}

}  // namespace dovudir
