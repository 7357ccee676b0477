#include "console/terminal_colours.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "console/screen.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "shell/program.h"

namespace dovudir {
namespace {

TEST(TerminalColours, EgaValuesToTheNearest256Colour) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 16}, {1, 19}, {2, 34}, {4, 124}, {7, 248}, {20, 130}, {35, 73}, {56, 240}, {57, 63}, {63, 231},
    };
    for (auto [ega, index] : cases) EXPECT_EQ(nearest256(egaToRgb(ega)), index) << ega;
    std::set<int> used;
    for (int ega = 0; ega < 64; ++ega) {
        const int index = nearest256(egaToRgb(ega));
        EXPECT_GE(index, 16) << ega;
        used.insert(index);
    }
    EXPECT_EQ(used.size(), 64u);  // a palette change always shows
}

TEST(TerminalColours, ModeFromTermAndColorterm) {
    struct Case {
        const char* term;
        const char* colorterm;
        ColourMode mode;
    };
    const Case cases[] = {
        {"xterm", nullptr, ColourMode::ansi16},
        {"xterm", "", ColourMode::ansi16},
        {"screen", nullptr, ColourMode::ansi16},
        {"vt100", nullptr, ColourMode::ansi16},
        {nullptr, nullptr, ColourMode::ansi16},
        {"xterm-256color", nullptr, ColourMode::palette256},
        {"tmux-256color", "256", ColourMode::palette256},
        {"xterm-256color-x", nullptr, ColourMode::ansi16},
        {"xterm", "truecolor", ColourMode::trueColour},
        {"xterm-256color", "24bit", ColourMode::trueColour},
        {"linux", nullptr, ColourMode::ansi16},
        {"linux", "truecolor", ColourMode::ansi16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.term ? c.term : "(unset)") << " " << (c.colorterm ? c.colorterm : "(unset)"));
        EXPECT_EQ(colourModeFor(c.term, c.colorterm), c.mode);
    }
}

// The program's palette on a 16-colour terminal, with each value's two
// colours in registers 5 and 6. ANSI numbers: 1 red, 2 green, 3 brown,
// 5 magenta, 8 dark grey, 12 bright blue.
TEST(TerminalColours, TheProgramsPaletteAndEveryValuesColoursOnSixteenColours) {
    // Registers 0-4 and 7-15 as the program sets them, whatever the value.
    const std::vector<std::pair<int, int>> fixed = {
        {0, 0}, {1, 0}, {2, 8}, {3, 6}, {4, 1}, {7, 7}, {8, 8}, {9, 4},
        {10, 10}, {11, 14}, {12, 9}, {13, 13}, {14, 11}, {15, 7},
    };
    struct ValueCase {
        const char* name;
        int centre, frame;  // registers 5 and 6
    };
    const std::vector<ValueCase> values = {
        {"2s", 12, 8},  {"3s", 5, 8},    {"4s", 1, 8},   {"8s", 3, 8},   {"16s", 2, 8}, {"48s", 5, 3},
        {"3ø", 8, 12},  {"4ø", 12, 8},   {"5ø", 12, 1},  {"8ø", 1, 8},   {"12ø", 5, 8}, {"16ø", 3, 8},
        {"20ø", 8, 1},  {"25ø", 2, 8},   {"50ø", 5, 3},  {"100ø", 3, 8}, {"1c", 5, 2},  {"3c", 1, 12},
        {"4c", 12, 3},  {"5c", 8, 2},    {"7c", 3, 5},   {"10c", 3, 12}, {"12c", 2, 3}, {"14c", 2, 3},
        {"50c", 5, 5},
    };
    const auto catalogue = catalogueValues();
    ASSERT_EQ(catalogue.size(), values.size());
    for (std::size_t v = 0; v < values.size(); ++v) {
        const CatalogueValue& value = catalogue[v];
        SCOPED_TRACE(values[v].name);
        ASSERT_EQ(Text(value.value), utf8ToCp865(values[v].name));
        Screen screen;
        setProgramPalette(screen);
        screen.setPalette(5, value.centreColour);
        screen.setPalette(6, value.frameColour);
        const std::array<int, 16> ansi = ansi16Palette(screen.paletteRegisters());
        for (auto [index, want] : fixed) EXPECT_EQ(ansi[static_cast<std::size_t>(index)], want) << index;
        EXPECT_EQ(ansi[5], values[v].centre);
        EXPECT_EQ(ansi[6], values[v].frame);
        // What the screen tells apart stays apart, and what it does not
        // (colour 15 on 7, the hidden columns) stays alike.
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j)
                EXPECT_EQ(screen.palette(i) == screen.palette(j), ansi[static_cast<std::size_t>(i)] == ansi[static_cast<std::size_t>(j)])
                    << i << " and " << j;
    }
}

// Every EGA value in a register of its own goes to its nearest colour;
// the standard 16 are the 16 exactly.
TEST(TerminalColours, AnEgaColourAloneTakesItsNearest) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 0},  {1, 4},  {2, 2},  {4, 1},   {7, 7},  {20, 3}, {56, 8}, {57, 12}, {60, 9}, {63, 15},
        {32, 1},   // 550000: red and black alike near, a colour before black
        {35, 6},   // 55AAAA: cyan and light grey alike near
        {17, 4},   // 0055AA: blue and cyan alike near, the lower number
        {40, 8},   // 550055: dark grey is nearer than magenta
        {28, 9},   // AA5555: bright red
    };
    for (auto [ega, want] : cases) {
        std::array<int, 16> registers{};
        registers.fill(ega);
        EXPECT_EQ(ansi16Palette(registers)[0], want) << ega;
    }
}

TEST(TerminalColours, SgrParametersOfEachMode) {
    const std::vector<std::tuple<std::uint32_t, bool, ColourMode, std::string>> cases = {
        {0xAA0000, false, ColourMode::trueColour, "38;2;170;0;0"},
        {248, true, ColourMode::palette256, "48;5;248"},
        {1, false, ColourMode::ansi16, "31"},
        {7, true, ColourMode::ansi16, "47"},
        {8, false, ColourMode::ansi16, "90"},
        {8, true, ColourMode::ansi16, "100"},
        {15, false, ColourMode::ansi16, "97"},
    };
    for (const auto& [colour, background, mode, want] : cases) EXPECT_EQ(colourParameters(colour, background, mode), want);
}

}  // namespace
}  // namespace dovudir
