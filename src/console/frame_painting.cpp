#include "console/frame_renderer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "console/cursor_move.h"
#include "console/terminal_glyphs.h"

// How a frame's changed cells are painted: in order, with the few unchanged
// cells between two changes written again where that is shorter than a move,
// and a row a colour at a time where that is shorter.

namespace dovudir {
namespace {

// Unchanged cells up to this many are written again rather than jumped
// over, when that is shorter than the move.
constexpr int kLongestBridge = 4;

}  // namespace

// The cursor move goes out as the shortest of the ways from where the
// terminal's cursor stands.
void FrameRenderer::moveTo(std::string& out, int row, int col) {
    appendCursorMove(out, row_, col_, row, col);
    row_ = row;
    col_ = col;
}

// Out of line: a colour code is the rare case, and the cells painted without
// one stay a few instructions each.
[[gnu::noinline]] void FrameRenderer::setColours(std::string& out, const Shown& cell, bool fgFree) {
    const bool needFg = !fgFree && (!fgKnown_ || cell.fg != fg_);
    const bool needBg = !bgKnown_ || cell.bg != bg_;
    if (!needFg && !needBg) return;
    // Each part is copied whole into room for it and counted by its length.
    std::array<char, 2 + 2 * sizeof(Parameters::chars) + 2> bytes;
    char* at = bytes.data();
    *at++ = '\x1b';
    *at++ = '[';
    auto put = [&at](const Parameters& parameters) {
        std::memcpy(at, parameters.chars.data(), sizeof parameters.chars);
        at += parameters.length;
    };
    if (needFg) put(fgParameters_[cell.fgIndex]);
    if (needFg && needBg) *at++ = ';';
    if (needBg) put(bgParameters_[cell.bgIndex]);
    *at++ = 'm';
    out.append(bytes.data(), static_cast<std::size_t>(at - bytes.data()));
    ++colourCodes_;
    if (needFg) {
        fg_ = cell.fg;
        fgKnown_ = true;
    }
    bg_ = cell.bg;
    bgKnown_ = true;
}

inline void FrameRenderer::writeCell(std::string& out, const Shown& cell, bool fgFree) {
    // Most cells go out in the colours the terminal has: no call for them.
    if (!bgKnown_ || cell.bg != bg_ || (!fgFree && (!fgKnown_ || cell.fg != fg_))) setColours(out, cell, fgFree);
    appendGlyph(out, cell.ch);
    advanceColumn();
}

inline bool FrameRenderer::fitsColours(std::size_t i) const {
    const Shown& cell = want_[i];
    return bgKnown_ && cell.bg == bg_ && (isBlank(cell.ch) || (fgKnown_ && cell.fg == fg_));
}

// Moves to the cell, or writes the few unchanged cells before it again when
// that is shorter and needs no colour code.
void FrameRenderer::reachCell(std::string& out, int row, int col) {
    const int colWas = col_;
    bool bridge = row_ == row && colWas > 0 && colWas < col && col - colWas <= kLongestBridge;
    if (!bridge) {
        moveTo(out, row, col);
        return;
    }
    const auto& glyphTable = glyphs();
    std::size_t bridgeBytes = 0;
    for (int c = colWas; bridge && c < col; ++c) {
        const std::size_t g = cellIndex(row, c);
        bridge = !dirty_[g] && fitsColours(g);
        bridgeBytes += glyphTable[want_[g].ch].length;
    }
    if (bridge && bridgeBytes <= cursorMoveLength(row_, colWas, row, col)) {
        for (int c = colWas; c < col; ++c) writeCell(out, want_[cellIndex(row, c)], true);
    } else {
        moveTo(out, row, col);
    }
}

// Writes the cell, first reaching it where the cursor stands elsewhere, and
// then the changed cells right after it that fit the colours the terminal
// has then, all in one append. Returns the last column written.
int FrameRenderer::paintCells(std::string& out, int row, int col, int lastCol) {
    if (row_ != row || col_ != col || !fitsColours(cellIndex(row, col))) {
        reachAndPaintCell(out, row, col);
        ++col;
    }
    // Most cells follow the one before in the colours the terminal has.
    if (!bgKnown_) return col - 1;
    const std::uint32_t fg = fg_, bg = bg_;
    const bool fgKnown = fgKnown_;
    std::array<char, Screen::kCols * sizeof(Utf8Glyph::bytes)> bytes;
    char* at = bytes.data();
    const auto& glyphTable = glyphs();
    const std::size_t first = cellIndex(row, col), last = cellIndex(row, lastCol);
    std::size_t i = first;
    for (; i <= last && dirty_[i]; ++i) {
        const Shown& cell = want_[i];
        if (cell.bg != bg || (!isBlank(cell.ch) && (!fgKnown || cell.fg != fg))) break;
        dirty_[i] = false;
        if (cell.ch >= 0x20 && cell.ch < 0x7F) {
            *at++ = static_cast<char>(cell.ch);
        } else {
            std::memcpy(at, glyphTable[cell.ch].bytes.data(), sizeof(Utf8Glyph::bytes));
            at += glyphTable[cell.ch].length;
        }
    }
    if (i == first) return col - 1;
    out.append(bytes.data(), static_cast<std::size_t>(at - bytes.data()));
    const int end = col + static_cast<int>(i - first);
    // Past the last column the cursor's place is not known.
    col_ = end > Screen::kCols ? 0 : end;
    return end - 1;
}

void FrameRenderer::reachAndPaintCell(std::string& out, int row, int col) {
    const std::size_t i = cellIndex(row, col);
    if (row_ != row || col_ != col) reachCell(out, row, col);
    Shown cell = want_[i];
    bool fgFree = isBlank(cell.ch);
    // A blank that sets the background anyway takes the text colour of the
    // next text along, which then needs no colour code of its own.
    if (fgFree && (!bgKnown_ || cell.bg != bg_))
        if (const std::size_t j = nextDirtyText(i); j < want_.size() && (!fgKnown_ || want_[j].fg != fg_)) {
            cell.fg = want_[j].fg;
            cell.fgIndex = want_[j].fgIndex;
            fgFree = false;
        }
    writeCell(out, cell, fgFree);
    dirty_[i] = false;
}

std::size_t FrameRenderer::nextDirtyText(std::size_t i) const {
    // Only the columns of each row that may differ are looked at.
    for (auto row = static_cast<int>(i / Screen::kCols) + 1; row <= Screen::kRows; ++row) {
        const auto r = static_cast<std::size_t>(row - 1);
        if (dirtyFirst_[r] > dirtyLast_[r]) continue;
        const std::size_t last = cellIndex(row, dirtyLast_[r]);
        for (std::size_t j = std::max(i + 1, cellIndex(row, dirtyFirst_[r])); j <= last; ++j)
            if (dirty_[j] && !isBlank(want_[j].ch)) return j;
    }
    return want_.size();
}

// The changed cells of a row from left to right, or a colour at a time
// (jumping over the cells of other colours) where that is shorter.
void FrameRenderer::paintRow(std::string& out, int row) {
    const std::size_t first = cellIndex(row, 1);
    // No cell outside these columns is to be painted.
    const int firstCol = dirtyFirst_[static_cast<std::size_t>(row - 1)];
    const int lastCol = dirtyLast_[static_cast<std::size_t>(row - 1)];
    struct State {
        std::uint32_t fg, bg;
        bool fgKnown, bgKnown;
        int row, col;
        std::array<bool, Screen::kCols> dirty;
    };
    auto save = [&] {
        State state{fg_, bg_, fgKnown_, bgKnown_, row_, col_, {}};
        std::copy_n(dirty_.begin() + static_cast<std::ptrdiff_t>(first), Screen::kCols, state.dirty.begin());
        return state;
    };
    auto restore = [&](const State& state) {
        fg_ = state.fg;
        bg_ = state.bg;
        fgKnown_ = state.fgKnown;
        bgKnown_ = state.bgKnown;
        row_ = state.row;
        col_ = state.col;
        std::copy(state.dirty.begin(), state.dirty.end(), dirty_.begin() + static_cast<std::ptrdiff_t>(first));
    };

    const State before = save();
    const std::size_t inOrderStart = out.size();
    colourCodes_ = 0;
    for (int col = firstCol; col <= lastCol; ++col)
        if (dirty_[cellIndex(row, col)]) col = paintCells(out, row, col, lastCol);
    // A row that needs one colour code or none in order stays so: the other
    // order seldom saves a byte there, and trying it costs time.
    if (colourCodes_ < 2) return;
    const State afterInOrder = save();
    restore(before);

    std::string& byColour = byColour_;
    byColour.clear();
    // The first changed cell left; the cells before it stay written.
    int next = firstCol;
    for (;;) {
        while (next <= lastCol && !dirty_[cellIndex(row, next)]) ++next;
        if (next > lastCol) break;
        // Everything that can go out in the colours set now, then a change.
        bool wrote = false;
        for (int col = next; col <= lastCol; ++col) {
            if (!dirty_[cellIndex(row, col)] || !fitsColours(cellIndex(row, col))) continue;
            col = paintCells(byColour, row, col, lastCol);
            wrote = true;
        }
        if (!wrote) paintCells(byColour, row, next, next);
    }
    if (byColour.size() < out.size() - inOrderStart) {
        out.resize(inOrderStart);
        out += byColour;
    } else {
        restore(afterInOrder);
    }
}

}  // namespace dovudir
