#include "console/frame_renderer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <type_traits>
#include <string_view>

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
// Unchanged cells up to this many are written again rather than jumped
// over, when that is shorter than the move.
constexpr int kLongestBridge = 4;

// UTF-8 of every code page 865 byte; a control code never goes out raw.
// Code page 865 maps into the first 64K code points: three bytes at most.
struct Glyph {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
};
const std::array<Glyph, 256>& glyphs() {
    static const std::array<Glyph, 256> table = [] {
        std::array<Glyph, 256> t;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const std::string_view utf8 = cp865GlyphAsUtf8(static_cast<unsigned char>(i));
            t[i].length = static_cast<std::uint8_t>(std::min(utf8.size(), t[i].bytes.size()));
            std::copy_n(utf8.begin(), t[i].length, t[i].bytes.begin());
        }
        return t;
    }();
    return table;
}

// Printable ASCII goes out as it is, without a look at the glyph table.
void appendGlyph(std::string& out, unsigned char ch) {
    if (ch >= 0x20 && ch < 0x7F) {
        out += static_cast<char>(ch);
    } else {
        const Glyph& glyph = glyphs()[ch];
        out.append(glyph.bytes.data(), glyph.length);
    }
}

// A blank shows no foreground: any text colour will do for it.
bool isBlank(unsigned char ch) { return ch == ' ' || ch == 0; }

// A control sequence built in place and added to the output in one go:
// a frame is mostly moves and colour codes of a few bytes each.
class Sequence {
public:
    explicit Sequence(std::string& out) : out_(out) {}
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { out_.append(bytes_.data(), length_); }

    Sequence& operator<<(char c) {
        if (length_ == bytes_.size()) flush();
        bytes_[length_++] = c;
        return *this;
    }
    Sequence& operator<<(std::string_view text) {
        if (text.size() > bytes_.size() - length_) flush();
        if (text.size() > bytes_.size()) {
            out_ += text;
        } else {
            std::copy(text.begin(), text.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(length_));
            length_ += text.size();
        }
        return *this;
    }
    // n is not negative; it mostly has one or two digits.
    Sequence& number(int n) {
        if (n < 10) return *this << static_cast<char>('0' + n);
        if (n < 100) return *this << static_cast<char>('0' + n / 10) << static_cast<char>('0' + n % 10);
        std::array<char, 12> digits;
        auto start = digits.end();
        do {
            *--start = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n > 0);
        return *this << std::string_view(&*start, static_cast<std::size_t>(digits.end() - start));
    }
    // CSI n final, with n left out where it is 1.
    Sequence& relative(int n, char final) {
        *this << "\x1b[";
        if (n != 1) number(n);
        return *this << final;
    }

private:
    void flush() {
        out_.append(bytes_.data(), length_);
        length_ = 0;
    }

    std::string& out_;
    std::array<char, 48> bytes_;
    std::size_t length_ = 0;
};

// Cells are plain bytes, so rows compare as memory, a word at a time.
static_assert(std::has_unique_object_representations_v<Cell>);
constexpr std::size_t kRowBytes = Screen::kCols * sizeof(Cell);
constexpr std::size_t kRowWords = kRowBytes / sizeof(std::uint64_t);
static_assert(kRowWords * sizeof(std::uint64_t) == kRowBytes);

std::uint64_t differingBits(const unsigned char* a, const unsigned char* b, std::size_t word) {
    std::uint64_t x, y;
    std::memcpy(&x, a + word * sizeof x, sizeof x);
    std::memcpy(&y, b + word * sizeof y, sizeof y);
    return x ^ y;
}

// The first and the last byte of a word that differ, given the bits that do.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;
std::size_t lowestByte(std::uint64_t bits) { return static_cast<std::size_t>((kLittleEndian ? std::countr_zero(bits) : std::countl_zero(bits)) / 8); }
std::size_t highestByte(std::uint64_t bits) { return 7 - static_cast<std::size_t>((kLittleEndian ? std::countl_zero(bits) : std::countr_zero(bits)) / 8); }

// The columns of the first and the last cell in which two rows differ;
// false when they are the same.
bool differingSpan(const Cell* now, const Cell* was, int& from, int& to) {
    if (std::memcmp(now, was, kRowBytes) == 0) return false;
    const auto* a = reinterpret_cast<const unsigned char*>(now);
    const auto* b = reinterpret_cast<const unsigned char*>(was);
    std::size_t word = 0;
    while (differingBits(a, b, word) == 0) ++word;
    from = static_cast<int>((word * 8 + lowestByte(differingBits(a, b, word))) / sizeof(Cell)) + 1;
    word = kRowWords - 1;
    while (differingBits(a, b, word) == 0) --word;
    to = static_cast<int>((word * 8 + highestByte(differingBits(a, b, word))) / sizeof(Cell)) + 1;
    return true;
}

std::size_t cellIndex(int row, int col) { return static_cast<std::size_t>((row - 1) * Screen::kCols + (col - 1)); }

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

// The shortest of an absolute move and the relative ones from where the
// terminal's cursor stands. Lengths are worked out first and only the
// chosen sequence is built: a frame makes many moves.
void FrameRenderer::moveTo(std::string& out, int row, int col) {
    // Two digits at a time: rows, columns and moves have one or two.
    auto digits = [](int n) {
        std::size_t d = 1;
        for (; n >= 100; n /= 100) d += 2;
        return d + (n >= 10 ? 1 : 0);
    };
    // CSI n final, with n left out where it is 1.
    auto relativeLength = [&](int n) { return 3 + (n != 1 ? digits(n) : 0); };
    const std::size_t absolute = 3 + (row != 1 || col != 1 ? digits(row) : 0) + (col != 1 ? 1 + digits(col) : 0);

    enum class Across { none, column, forward, back };
    bool relative = false, lineStart = false;
    Across across = Across::column;
    if (row_ > 0) {
        const std::size_t vertical = row != row_ ? relativeLength(row > row_ ? row - row_ : row_ - row) : 0;
        std::size_t horizontal = 3 + (col != 1 ? digits(col) : 0);
        if (col_ > 0 && col == col_) {
            across = Across::none;
            horizontal = 0;
        }
        if (col_ > 0 && col > col_ && relativeLength(col - col_) < horizontal) {
            across = Across::forward;
            horizontal = relativeLength(col - col_);
        }
        // One column back is a backspace, which moves as CSI D does.
        const std::size_t backLength = col_ - col == 1 ? 1 : relativeLength(col_ - col);
        if (col_ > 0 && col < col_ && backLength < horizontal) {
            across = Across::back;
            horizontal = backLength;
        }
        std::size_t best = vertical + horizontal;
        // To the start of another line in one step.
        if (col == 1 && row != row_ && relativeLength(row > row_ ? row - row_ : row_ - row) < best) {
            lineStart = true;
            best = relativeLength(row > row_ ? row - row_ : row_ - row);
        }
        relative = best < absolute;
    }
    Sequence seq(out);
    if (!relative) {
        seq << "\x1b[";
        if (row != 1 || col != 1) seq.number(row);
        if (col != 1) seq << ';';
        if (col != 1) seq.number(col);
        seq << 'H';
    } else if (lineStart) {
        seq.relative(row > row_ ? row - row_ : row_ - row, row > row_ ? 'E' : 'F');
    } else {
        if (row > row_) seq.relative(row - row_, 'B');
        if (row < row_) seq.relative(row_ - row, 'A');
        switch (across) {
        case Across::none: break;
        case Across::forward: seq.relative(col - col_, 'C'); break;
        case Across::back:
            if (col_ - col == 1) seq << '\b';
            else seq.relative(col_ - col, 'D');
            break;
        case Across::column:
            seq << "\x1b[";
            if (col != 1) seq.number(col);
            seq << 'G';
            break;
        }
    }
    row_ = row;
    col_ = col;
}

void FrameRenderer::setColours(std::string& out, const Shown& cell, bool fgFree) {
    const bool needFg = !fgFree && (!fgKnown_ || cell.fg != fg_);
    const bool needBg = !bgKnown_ || cell.bg != bg_;
    if (!needFg && !needBg) return;
    {
        Sequence seq(out);
        seq << "\x1b[";
        if (needFg) seq << fgParameters_[cell.fgIndex];
        if (needFg && needBg) seq << ';';
        if (needBg) seq << bgParameters_[cell.bgIndex];
        seq << 'm';
    }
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
    std::string move;
    moveTo(move, row, col);
    std::size_t bridgeBytes = 0;
    for (int c = colWas; bridge && c < col; ++c) {
        const std::size_t g = cellIndex(row, c);
        bridge = !dirty_[g] && fitsColours(g);
        bridgeBytes += glyphs()[want_[g].ch].length;
    }
    if (bridge && bridgeBytes <= move.size()) {
        col_ = colWas;
        for (int c = colWas; c < col; ++c) writeCell(out, want_[cellIndex(row, c)], true);
    } else {
        out += move;
    }
}

// Writes the cell, first reaching it where the cursor stands elsewhere.
inline void FrameRenderer::paintCell(std::string& out, int row, int col) {
    const std::size_t i = cellIndex(row, col);
    // Most cells follow the one before in the colours the terminal has.
    if (row_ == row && col_ == col && fitsColours(i)) {
        appendGlyph(out, want_[i].ch);
        advanceColumn();
        dirty_[i] = false;
        return;
    }
    reachAndPaintCell(out, row, col);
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
        if (dirty_[cellIndex(row, col)]) paintCell(out, row, col);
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
            paintCell(byColour, row, col);
            wrote = true;
        }
        if (!wrote) paintCell(byColour, row, next);
    }
    if (byColour.size() < out.size() - inOrderStart) {
        out.resize(inOrderStart);
        out += byColour;
    } else {
        restore(afterInOrder);
    }
}

bool FrameRenderer::compareRow(const Screen& screen, int row, int from, int to, bool full) {
    const std::array<std::uint32_t, 16>& colours = lastColours_;
    int firstDirty = Screen::kCols + 1, lastDirty = 0;
    for (std::size_t i = cellIndex(row, from); i <= cellIndex(row, to); ++i) {
        const Cell& cell = screen.cells()[i];
        want_[i] = Shown{cell.ch, cell.fg, cell.bg, colours[cell.fg], colours[cell.bg]};
        // Text that shows in its background's colour goes out as a blank,
        // so a selection on the terminal never copies what is hidden.
        if (want_[i].fg == want_[i].bg) want_[i].ch = ' ';
        Shown& was = shown_[i];
        dirty_[i] = full || want_[i].ch != was.ch || want_[i].bg != was.bg ||
                    (!isBlank(want_[i].ch) && want_[i].fg != was.fg);
        if (dirty_[i]) {
            const int col = from + static_cast<int>(i - cellIndex(row, from));
            firstDirty = std::min(firstDirty, col);
            lastDirty = col;
        }
        // The cell as the terminal shows it once painted; the text colour of
        // a blank, which nothing compares, is the screen's.
        was = want_[i];
        lastCells_[i] = cell;
    }
    dirtyFirst_[static_cast<std::size_t>(row - 1)] = firstDirty;
    dirtyLast_[static_cast<std::size_t>(row - 1)] = lastDirty;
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
            fgParameters_[k] = colourParameters(lastColours_[k], false, mode_);
            bgParameters_[k] = colourParameters(lastColours_[k], true, mode_);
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
    dirtyFirst_.fill(Screen::kCols + 1);
    dirtyLast_.fill(0);
    for (std::uint32_t rows = everyCell ? Screen::kEveryRow : rowsWritten & Screen::kEveryRow; rows != 0; rows &= rows - 1) {
        const int row = std::countr_zero(rows) + 1;
        int from = 1, to = Screen::kCols;
        if (!everyCell && !differingSpan(&screen.cells()[cellIndex(row, 1)], &lastCells_[cellIndex(row, 1)], from, to)) continue;
        if (compareRow(screen, row, from, to, full)) rowsChanged |= std::uint32_t{1} << (row - 1);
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
            Sequence seq(out);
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
    // Every other key waits for the window to fit, so the notice says what
    // to do and how to leave, in 80 columns. It goes out as UTF-8 as it
    // stands: the dash is not in code page 865.
    const std::string text = "Vinduet er for lille: mindst " + std::to_string(Screen::kCols) + " x " +
                             std::to_string(Screen::kRows) + ", nu " + std::to_string(cols) + " x " +
                             std::to_string(rows) + " \xE2\x80\x93 gør det større (Ctrl-C: slut)";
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
