#include "console/frame_renderer.h"

#include <algorithm>

namespace dovudir {
namespace {

constexpr std::uint32_t kNoColour = 0xFFFFFFFF;
constexpr std::string_view kSyncOn = "\x1b[?2026h";
constexpr std::string_view kSyncOff = "\x1b[?2026l";
constexpr std::string_view kHideCursor = "\x1b[?25l";
constexpr std::string_view kShowCursor = "\x1b[?25h";
// Default colours first, so the part of a larger window outside the screen
// stays in the terminal's own colours.
constexpr std::string_view kClearWindow = "\x1b[0m\x1b[2J";

// UTF-8 of every code page 865 byte; a control code never goes out raw.
const std::array<std::string, 256>& glyphs() {
    static const std::array<std::string, 256> table = [] {
        std::array<std::string, 256> t;
        for (int i = 0; i < 256; ++i) t[static_cast<std::size_t>(i)] = cp865ToUtf8(std::string(1, static_cast<char>(i)));
        return t;
    }();
    return table;
}

std::string moveTo(int row, int col) { return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H"; }

}  // namespace

int FrameRenderer::cursorShapeFor(int startLine, int endLine) {
    constexpr int kBlinkingBlock = 1, kBlinkingUnderline = 3;
    return endLine - startLine >= 3 ? kBlinkingBlock : kBlinkingUnderline;
}

std::string FrameRenderer::render(const Screen& screen) {
    std::array<int, 16> palette{};
    for (int i = 0; i < 16; ++i) palette[static_cast<std::size_t>(i)] = screen.palette(i);

    std::string cells;
    const bool full = !known_;
    if (full) cells += kClearWindow;
    std::uint32_t fg = kNoColour, bg = kNoColour;  // as last set in this frame
    // A cell is repainted when it changed, or when the palette register of
    // its colour changed: the colour of an index is the register's value.
    auto changed = [&](std::size_t i) {
        const Cell& now = screen.cells()[i];
        const Cell& was = cells_[i];
        return full || now != was || palette[now.fg] != palette_[now.fg] || palette[now.bg] != palette_[now.bg];
    };
    for (int row = 1; row <= Screen::kRows; ++row) {
        bool inRun = false;
        for (int col = 1; col <= Screen::kCols; ++col) {
            const auto i = static_cast<std::size_t>((row - 1) * Screen::kCols + (col - 1));
            if (!changed(i)) {
                inRun = false;
                continue;
            }
            if (!inRun) cells += moveTo(row, col);
            inRun = true;
            const Cell& cell = screen.cells()[i];
            const std::uint32_t cellFg = egaToRgb(palette[cell.fg]);
            const std::uint32_t cellBg = egaToRgb(palette[cell.bg]);
            if (cellFg != fg || cellBg != bg) {
                std::string sgr;
                if (cellFg != fg) sgr += colourParameters(cellFg, false, mode_);
                if (cellBg != bg) sgr += (sgr.empty() ? "" : ";") + colourParameters(cellBg, true, mode_);
                cells += "\x1b[" + sgr + "m";
                fg = cellFg;
                bg = cellBg;
            }
            cells += glyphs()[cell.ch];
        }
    }

    const bool visible = screen.cursorVisible();
    const int row = std::clamp(screen.cursorRow(), 1, Screen::kRows);
    const int col = std::clamp(screen.cursorCol(), 1, Screen::kCols);
    const int shape = cursorShapeFor(screen.cursorStart(), screen.cursorEnd());
    const bool cursorChanged = full || visible != cursorVisible_ ||
                               (visible && (row != cursorRow_ || col != cursorCol_ || shape != cursorShape_));
    if (cells.empty() && !cursorChanged) return "";

    std::string out;
    out += kSyncOn;
    out += kHideCursor;
    out += cells;
    if (visible) {
        if (shape != cursorShape_) out += "\x1b[" + std::to_string(shape) + " q";
        out += moveTo(row, col);
        out += kShowCursor;
        cursorShape_ = shape;
    }
    out += kSyncOff;

    cells_ = screen.cells();
    palette_ = palette;
    known_ = true;
    cursorVisible_ = visible;
    cursorRow_ = row;
    cursorCol_ = col;
    return out;
}

std::string FrameRenderer::tooSmallNotice(int cols, int rows) {
    forget();
    std::string text = "Vinduet er for lille: mindst " + std::to_string(Screen::kCols) + " x " +
                       std::to_string(Screen::kRows) + ", nu " + std::to_string(cols) + " x " + std::to_string(rows);
    if (cols > 0 && text.size() > static_cast<std::size_t>(cols)) text.resize(static_cast<std::size_t>(cols));
    std::string out;
    out += kSyncOn;
    out += kHideCursor;
    out += kClearWindow;
    out += "\x1b[1;1H" + text;
    out += kSyncOff;
    return out;
}

}  // namespace dovudir
