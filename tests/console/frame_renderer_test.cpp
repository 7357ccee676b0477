#include "console/frame_renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

namespace dovudir {
namespace {

// Just enough of a terminal to replay what the renderer sends: cursor moves,
// colours, clears and UTF-8 glyphs, remembering which cells were written.
class TerminalModel {
public:
    struct Cell {
        std::string glyph = " ";
        std::string fg = "default", bg = "default";
    };

    void apply(std::string_view out) {
        written.clear();
        std::size_t i = 0;
        while (i < out.size()) {
            if (out[i] == '\x1b') {
                ASSERT_LT(i + 1, out.size());
                ASSERT_EQ(out[i + 1], '[');
                std::size_t end = i + 2;
                while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7E)) ++end;
                ASSERT_LT(end, out.size());
                control(out.substr(i + 2, end - i - 2), out[end]);
                i = end + 1;
                continue;
            }
            // A backspace moves the cursor one column back, as CSI D does.
            if (out[i] == '\b') {
                if (col > 1) --col;
                ++i;
                continue;
            }
            const auto lead = static_cast<unsigned char>(out[i]);
            ASSERT_GE(lead, 0x20) << "raw control byte " << int(lead);
            const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            ASSERT_GE(col, 1);
            ASSERT_LE(col, Screen::kCols);
            Cell& cell = at(row, col);
            cell.glyph = std::string(out.substr(i, length));
            cell.fg = fg;
            cell.bg = bg;
            written.insert({row, col});
            if (col < Screen::kCols) ++col;
            i += length;
        }
    }

    Cell& at(int r, int c) { return cells[static_cast<std::size_t>((r - 1) * Screen::kCols + (c - 1))]; }

    std::vector<Cell> cells = std::vector<Cell>(Screen::kRows * Screen::kCols);
    std::set<std::pair<int, int>> written;  // by the last apply
    int row = 1, col = 1;
    bool cursorVisible = true;
    std::string cursorShape;
    std::string fg = "default", bg = "default";

private:
    void control(std::string_view params, char final) {
        std::vector<std::string> p;
        std::size_t start = 0;
        for (std::size_t k = 0; k <= params.size(); ++k) {
            if (k == params.size() || params[k] == ';') {
                p.emplace_back(params.substr(start, k - start));
                start = k + 1;
            }
        }
        // A missing or empty parameter means 1, as terminals read it.
        auto number = [&p](std::size_t k) { return k < p.size() && !p[k].empty() ? std::stoi(p[k]) : 1; };
        const bool move = params.empty() || params[0] != '?';
        if (move && final == 'H') {
            row = number(0);
            col = number(1);
        } else if (move && final == 'A') {
            row -= number(0);
        } else if (move && final == 'B') {
            row += number(0);
        } else if (move && final == 'C') {
            col += number(0);
        } else if (move && final == 'D') {
            col -= number(0);
        } else if (move && final == 'E') {
            row += number(0);
            col = 1;
        } else if (move && final == 'F') {
            row -= number(0);
            col = 1;
        } else if (move && final == 'G') {
            col = number(0);
        } else if (final == 'J') {
            for (Cell& c : cells) c = Cell{" ", fg, bg};
        } else if (final == 'm') {
            for (std::size_t k = 0; k < p.size(); ++k) {
                if (p[k] == "0") {
                    fg = bg = "default";
                } else if (const int code = std::atoi(p[k].c_str()); (code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
                    fg = p[k];
                } else if ((code >= 40 && code <= 47) || (code >= 100 && code <= 107)) {
                    bg = p[k];
                } else if (p[k] == "38" || p[k] == "48") {
                    const std::size_t n = p.at(k + 1) == "2" ? 5 : 3;
                    std::string colour = p[k];
                    for (std::size_t j = 1; j < n; ++j) colour += ";" + p.at(k + j);
                    (p[k] == "38" ? fg : bg) = colour;
                    k += n - 1;
                } else {
                    ADD_FAILURE() << "unexpected SGR " << p[k];
                }
            }
        } else if (params == "?25") {
            cursorVisible = final == 'h';
        } else if (final == 'q') {
            cursorShape = std::string(params);
        }
    }
};

// The terminal looks like the screen: a blank shows only its background,
// whatever its text colour, and text in its background's colour is a blank.
void expectPicture(TerminalModel& term, const Screen& screen, ColourMode mode) {
    const std::array<std::uint32_t, 16> colours = terminalPalette(screen.paletteRegisters(), mode);
    for (int r = 1; r <= Screen::kRows; ++r) {
        for (int c = 1; c <= Screen::kCols; ++c) {
            const dovudir::Cell& want = screen.at(r, c);
            TerminalModel::Cell& got = term.at(r, c);
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << c);
            const std::string fg = colourParameters(colours[want.fg], false, mode);
            const std::string bg = colourParameters(colours[want.bg], true, mode);
            const bool hidden = colours[want.fg] == colours[want.bg];
            const std::string glyph = hidden ? " " : cp865ToUtf8(std::string(1, static_cast<char>(want.ch)));
            ASSERT_EQ(got.glyph, glyph);
            if (glyph != " ") {
                ASSERT_EQ(got.fg, fg);
            }
            ASSERT_EQ(got.bg, bg);
        }
    }
}

Screen sampleScreen() {
    Screen s;
    s.setColour(1, 7);
    s.clear();
    s.setColour(5, 7);
    s.writeAt(2, 3, "ab");
    s.setColour(6, 7);
    s.writeAt(2, 6, "c");
    s.setColour(1, 5);
    s.writeAt(3, 1, "d");
    s.setColour(5, 5);
    s.writeAt(25, 80, "e");
    s.setColour(4, 2);
    s.writeAt(10, 20, "Værdi"_cp);
    return s;
}

TEST(FrameRenderer, FirstFramePaintsEverythingAndAnUnchangedFrameSendsNothing) {
    for (ColourMode mode : {ColourMode::trueColour, ColourMode::palette256, ColourMode::ansi16}) {
        FrameRenderer renderer(mode);
        TerminalModel term;
        Screen screen = sampleScreen();
        std::string out = renderer.render(screen);
        EXPECT_TRUE(out.starts_with("\x1b[?2026h"));
        EXPECT_TRUE(out.ends_with("\x1b[?2026l"));
        term.apply(out);
        EXPECT_EQ(term.written.size(), std::size_t{Screen::kRows * Screen::kCols});
        expectPicture(term, screen, mode);
        EXPECT_EQ(renderer.render(screen), "");
    }
}

TEST(FrameRenderer, AChangedCellSendsOnlyThatCell) {
    FrameRenderer renderer(ColourMode::trueColour);
    Screen screen = sampleScreen();
    screen.showCursor(false);
    renderer.render(screen);
    screen.setColour(1, 7);
    screen.writeAt(5, 10, "X");
    EXPECT_EQ(renderer.render(screen),
              "\x1b[?2026h\x1b[5;10H\x1b[38;2;0;0;170;48;2;170;170;170mX\x1b[?2026l");
}

TEST(FrameRenderer, ColourCodesOnlyWhereTheColourChanges) {
    FrameRenderer renderer(ColourMode::palette256);
    Screen screen = sampleScreen();
    renderer.render(screen);
    screen.setColour(1, 7);
    screen.writeAt(7, 1, "abc");
    screen.setColour(1, 2);
    screen.writeAt(7, 4, "d");
    screen.setColour(4, 2);
    screen.writeAt(7, 5, "e");
    std::string out = renderer.render(screen);
    EXPECT_NE(out.find("\x1b[7H\x1b[38;5;19;48;5;248mabc\x1b[48;5;34md\x1b[38;5;124me"), std::string::npos)
        << out;
}

TEST(FrameRenderer, APaletteChangeRepaintsExactlyTheCellsOfThatIndex) {
    FrameRenderer renderer(ColourMode::trueColour);
    TerminalModel term;
    Screen screen = sampleScreen();
    term.apply(renderer.render(screen));
    screen.setPalette(5, 4);
    term.apply(renderer.render(screen));
    const std::set<std::pair<int, int>> index5 = {{2, 3}, {2, 4}, {3, 1}, {25, 80}};
    EXPECT_EQ(term.written, index5);
    expectPicture(term, screen, ColourMode::trueColour);
    // Setting a register to the value it has changes nothing.
    screen.setPalette(6, screen.palette(6));
    EXPECT_EQ(renderer.render(screen), "");
}

// Hidden text (the stamp columns not in use) never reaches the terminal,
// so a selection there copies blanks; a register that makes it visible
// sends it.
TEST(FrameRenderer, TextInItsBackgroundsColourGoesOutAsBlanks) {
    for (ColourMode mode : {ColourMode::trueColour, ColourMode::palette256, ColourMode::ansi16}) {
        SCOPED_TRACE(static_cast<int>(mode));
        FrameRenderer renderer(mode);
        TerminalModel term;
        Screen screen;
        screen.setPalette(15, 7);
        screen.setColour(1, 7);
        screen.clear();
        screen.setColour(15, 7);
        screen.writeAt(5, 9, ".4");
        screen.setColour(7, 7);
        screen.writeAt(5, 14, ".5");
        screen.setColour(1, 7);
        screen.writeAt(5, 19, ".6");
        term.apply(renderer.render(screen));
        const std::vector<std::pair<int, std::string>> shown = {{9, " "}, {10, " "}, {14, " "}, {15, " "}, {19, "."}, {20, "6"}};
        for (auto [col, glyph] : shown) EXPECT_EQ(term.at(5, col).glyph, glyph) << col;
        EXPECT_EQ(screen.textAt(5, 9, 2), ".4");
        screen.setPalette(15, 1);
        term.apply(renderer.render(screen));
        EXPECT_EQ(term.at(5, 10).glyph, "4");
        expectPicture(term, screen, mode);
    }
}

TEST(FrameRenderer, SuccessiveFramesKeepThePictureRight) {
    FrameRenderer renderer(ColourMode::palette256);
    TerminalModel term;
    Screen screen = sampleScreen();
    term.apply(renderer.render(screen));
    for (int step = 0; step < 5; ++step) {
        screen.setColour(step, 7 - step);
        screen.writeAt(2 + step, 1 + 7 * step, "xyz");
        screen.setPalette(step + 3, 56 - step);
        term.apply(renderer.render(screen));
        expectPicture(term, screen, ColourMode::palette256);
    }
    renderer.forget();
    std::string out = renderer.render(screen);
    EXPECT_NE(out.find("\x1b[0m\x1b[2J"), std::string::npos);
    term.apply(out);
    EXPECT_EQ(term.written.size(), std::size_t{Screen::kRows * Screen::kCols});
}

// A full repaint paints the cursor's row last, wherever the cursor stands;
// the picture, the cursor and the frame after it, which starts from the
// colours and place the repaint left, must all come out right.
TEST(FrameRenderer, AFullRepaintEndingOnAnyCursorRowKeepsThePictureRight) {
    const std::pair<int, int> places[] = {{1, 1}, {1, 40}, {2, 14}, {3, 1}, {13, 80}, {25, 80}};
    for (ColourMode mode : {ColourMode::trueColour, ColourMode::palette256, ColourMode::ansi16}) {
        for (const auto& [row, col] : places) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(mode) << " cursor " << row << "," << col);
            FrameRenderer renderer(mode);
            TerminalModel term;
            Screen screen = sampleScreen();
            screen.placeCursor(row, col);
            term.apply(renderer.render(screen));
            expectPicture(term, screen, mode);
            EXPECT_TRUE(term.cursorVisible);
            EXPECT_EQ(std::make_pair(term.row, term.col), std::make_pair(row, col));

            screen.setColour(1, 5);
            screen.writeAt(row, col, "x");
            screen.writeAt(row % Screen::kRows + 1, 1, " y");
            screen.placeCursor(row, 1);
            term.apply(renderer.render(screen));
            expectPicture(term, screen, mode);
            EXPECT_EQ(std::make_pair(term.row, term.col), std::make_pair(row, 1));
        }
    }
}

// The renderer keeps colours and the cursor's place from frame to frame and
// takes short cuts between the cells it writes; whatever the frames, the
// terminal must end up showing each of them exactly.
TEST(FrameRenderer, ManySmallChangesKeepThePictureAndTheCursorRight) {
    for (ColourMode mode : {ColourMode::trueColour, ColourMode::palette256, ColourMode::ansi16}) {
        FrameRenderer renderer(mode);
        TerminalModel term;
        Screen screen = sampleScreen();
        unsigned seed = 12345;
        auto next = [&seed](unsigned n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % n);
        };
        const std::string texts[] = {"a", " ", "  x", "\x10", "ab c", "   ", "\xdb\xdb", std::string(1, '\0')};
        for (int frame = 0; frame < 150; ++frame) {
            SCOPED_TRACE(frame);
            for (int change = next(6); change >= 0; --change) {
                screen.setColour(next(16), next(8));
                const int row = 1 + next(Screen::kRows);
                // Changes bunch up at the row ends and on a few columns, where moves are short.
                const int col = next(2) == 0 ? 1 + next(Screen::kCols) : 74 + next(7);
                screen.writeAt(row, col, texts[next(8)]);
            }
            if (next(10) == 0) screen.setPalette(next(16), next(64));
            screen.showCursor(next(4) != 0);
            screen.placeCursor(1 + next(Screen::kRows), 1 + next(Screen::kCols));
            term.apply(renderer.render(screen));
            expectPicture(term, screen, mode);
            if (screen.cursorVisible()) {
                ASSERT_TRUE(term.cursorVisible);
                ASSERT_EQ(term.row, screen.cursorRow());
                ASSERT_EQ(term.col, screen.cursorCol());
            } else {
                ASSERT_FALSE(term.cursorVisible);
            }
        }
    }
}

// The console hands the renderer the rows written since the last frame;
// comparing only those must send exactly what comparing every row sends,
// through clears, copies, palette changes and lost pictures.
TEST(FrameRenderer, ComparingOnlyTheWrittenRowsSendsTheSameBytes) {
    for (ColourMode mode : {ColourMode::trueColour, ColourMode::palette256, ColourMode::ansi16}) {
        SCOPED_TRACE(static_cast<int>(mode));
        FrameRenderer everyRow(mode), writtenRows(mode);
        Screen screen = sampleScreen();
        unsigned seed = 777;
        auto next = [&seed](unsigned n) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % n);
        };
        for (int frame = 0; frame < 400; ++frame) {
            SCOPED_TRACE(frame);
            for (int change = next(4); change >= 0; --change) {
                screen.setColour(next(16), next(8));
                const int row = 1 + next(Screen::kRows);
                // Some writes put back the cells a row already holds.
                if (next(3) == 0) {
                    const Cell was = screen.at(row, 40);
                    screen.setColour(was.fg, was.bg);
                    screen.writeAt(row, 40, std::string(1, static_cast<char>(was.ch)));
                } else {
                    screen.writeAt(row, next(2) == 0 ? 1 + next(Screen::kCols) : 74 + next(7), next(2) == 0 ? "ab" : " ");
                }
            }
            switch (next(40)) {
            case 0: screen.clear(); break;
            case 1: screen = sampleScreen(); break;
            case 2: screen.setPalette(next(16), next(64)); break;
            case 3:
                everyRow.forget();
                writtenRows.forget();
                break;
            default: break;
            }
            screen.placeCursor(1 + next(Screen::kRows), 1 + next(Screen::kCols));
            ASSERT_EQ(writtenRows.render(screen, screen.takeWrittenRows()), everyRow.render(screen));
        }
    }
}

TEST(FrameRenderer, ControlCodesGoOutAsTheirGlyphs) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, " "},         {1, "\u263A"},  {7, "\u2022"},  {8, "\u25D8"},  {10, "\u25D9"}, {13, "\u266A"},
        {16, "\u25BA"},   {18, "\u2195"}, {21, "\u00A7"}, {25, "\u2193"}, {27, "\u2190"}, {31, "\u25BC"},
        {127, "\u2302"},  {155, "\u00F8"}, {157, "\u00D8"}, {219, "\u2588"}, {255, "\u00A0"},
    };
    FrameRenderer renderer(ColourMode::trueColour);
    TerminalModel term;
    Screen screen;
    for (std::size_t k = 0; k < cases.size(); ++k)
        screen.writeAt(1, static_cast<int>(k) + 1, std::string(1, static_cast<char>(cases[k].first)));
    term.apply(renderer.render(screen));  // also fails on any raw control byte
    for (std::size_t k = 0; k < cases.size(); ++k) {
        SCOPED_TRACE(cases[k].first);
        EXPECT_EQ(term.at(1, static_cast<int>(k) + 1).glyph, cases[k].second);
    }
}

TEST(FrameRenderer, CursorPlaceShapeAndVisibility) {
    FrameRenderer renderer(ColourMode::trueColour);
    TerminalModel term;
    Screen screen;
    screen.showCursor(false);
    term.apply(renderer.render(screen));
    EXPECT_FALSE(term.cursorVisible);

    screen.showCursor(true);
    screen.setCursorShape(4, 5);
    screen.placeCursor(3, 14);
    term.apply(renderer.render(screen));
    EXPECT_TRUE(term.cursorVisible);
    EXPECT_EQ(term.cursorShape, "3 ");  // underline
    EXPECT_EQ(term.row, 3);
    EXPECT_EQ(term.col, 14);

    screen.placeCursor(4, 1);
    term.apply(renderer.render(screen));
    EXPECT_TRUE(term.written.empty());
    EXPECT_EQ(term.row, 4);

    // After the picture is lost (a resume resets the shape) the shape is
    // sent again, even when the cursor was hidden in the repaint.
    renderer.forget();
    screen.showCursor(false);
    renderer.render(screen);
    screen.showCursor(true);
    term.cursorShape.clear();
    term.apply(renderer.render(screen));
    EXPECT_EQ(term.cursorShape, "3 ");

    EXPECT_EQ(FrameRenderer::cursorShapeFor(6, 7), 3);
    EXPECT_EQ(FrameRenderer::cursorShapeFor(0, 7), 1);
}

TEST(FrameRenderer, TooSmallNoticeNamesBothSizesAndForcesARepaint) {
    FrameRenderer renderer(ColourMode::trueColour);
    Screen screen = sampleScreen();
    renderer.render(screen);
    const std::string notice = renderer.tooSmallNotice(70, 20);
    EXPECT_NE(notice.find("80 x 25"), std::string::npos);
    EXPECT_NE(notice.find("70 x 20"), std::string::npos);
    TerminalModel term;
    term.apply(renderer.render(screen));
    EXPECT_EQ(term.written.size(), std::size_t{Screen::kRows * Screen::kCols});
    // It says what to do and how to leave, whole in the 80 columns of the
    // common 80 x 24, and a narrow window still gets one line only: the text
    // is cut to its width in characters, never inside one.
    const std::vector<std::pair<int, std::string>> cuts = {
        {80, "Vinduet er for lille: mindst 80 x 25, nu 80 x 20 \u2013 gør det større (Ctrl-C: slut)"},
        {70, "Vinduet er for lille: mindst 80 x 25, nu 70 x 20 \u2013 gør det større (Ctr"},
        {50, "Vinduet er for lille: mindst 80 x 25, nu 50 x 20 \u2013"},
        {10, "Vinduet er"},
    };
    for (const auto& [cols, shown] : cuts) {
        const std::string cut = renderer.tooSmallNotice(cols, 20);
        const std::size_t text = cut.find("\x1b[1;1H") + 6;
        EXPECT_EQ(cut.substr(text), shown + "\x1b[?2026l");
    }
}

}  // namespace
}  // namespace dovudir
