#pragma once
// The schema viewer's tests share one small data file and a fixture that
// opens the viewer on a value and printing, presses keys and keeps the
// screen the viewer waits on.

#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_console.h"
#include "datafile/loader_fixture.h"
#include "schema/schema_viewer.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "shell/program_control.h"
#include "state/program_state.h"
#include "support/data_fixture.h"
#include "support/form_harness.h"
#include "support/temp_dir.h"

namespace dovudir::test {

inline constexpr std::string_view kDown = "\x19";

// A frame line: code 1-5, combine mark 6, orientation 7, mark 8, RM 11-14,
// RF 19-24; the layout of a value block's position line.
inline Text frameLine(std::string_view code, std::string_view orientation, char mark, std::string_view rm,
                      std::string_view rf) {
    return test::positionLine(code, ' ', orientation.empty() ? ' ' : orientation[0], mark, rm, rf);
}

inline Text ovalLine(std::string_view code, char mark, std::string_view om, std::string_view of) {
    return test::positionLine(code, ' ', ' ', mark, om, of);
}

inline Text code(char sheet, int position) {
    Text number = decimal(position);
    return Text(1, sheet) + Text(3 - number.size(), ' ') + number;
}

// A frame setting with `inverted` inverted frames on sheet A: positions 1
// on, and 54, which is thick; 52 and 53 are upright and thick upright.
inline void addMajoritySetting(std::vector<Text>& lines, std::string_view name, int inverted) {
    lines.push_back("E" + Text(name));
    lines.push_back("F2");
    for (int p = 1; p < inverted; ++p) lines.push_back(frameLine(code('A', p), kDown, ' ', "1", ""));
    lines.push_back(frameLine(code('A', 52), " ", ' ', "1", ""));
    lines.push_back(frameLine(code('A', 53), "T", ' ', "1", ""));
    lines.push_back(frameLine(code('A', 54), "U", ' ', "1", ""));
    lines.push_back(frameLine(code('B', 1), kDown, ' ', "1", ""));
}

inline std::vector<Text> viewerFrameSection() {
    std::vector<Text> lines = {
        "^ frames",
        "E1",
        "F2",
        "M2",
        // Row 1 of sheet A: every kind of orientation and mark; position 5
        // has no frame line.
        frameLine("A  1", " ", ' ', "5D", "RF1"),
        frameLine("A  2", kDown, ' ', "5D1", "RF2"),
        frameLine("A  3", "T", '*', "5D", "RF3"),
        frameLine("A  4", "U", '!', "5D", "RF4"),
        frameLine("A  6", " ", ' ', "5D", "RF6"),
        frameLine("A  7", " ", 'o', "5D", "RF7"),
        frameLine("A  8", " ", 'O', "5D", "RF8"),
        frameLine("A  9", "T", ' ', "5D", "RF9"),
        frameLine("A 10", "U", ' ', "5D", "RF10"),
        frameLine("A 65", " ", ' ', "2", "x"),
        frameLine("A 75", " ", ' ', "2", "y"),
        frameLine("B  1", kDown, ' ', "9", "B1"),
    };
    addMajoritySetting(lines, "5", 51);
    addMajoritySetting(lines, "6", 50);
    const std::vector<Text> setting18 = {
        "E18",
        "F2",
        "M1",
        frameLine("A  1", " ", ' ', "1", "A-side"),
        // Sheet B, row 1: RM and RF texts of every length.
        frameLine("B  1", " ", ' ', "5D1", "18.123"),
        frameLine("B  2", " ", '?', "?3h", "RF1234"),
        frameLine("B  3", kDown, ' ', "3`1", "1.2345"),
        frameLine("B  4", "T", '*', "12ab", "58.1"),
        frameLine("B  5", "U", ' ', "", "7"),
        frameLine("B 10", " ", 'o', "", ""),
    };
    lines.insert(lines.end(), setting18.begin(), setting18.end());
    addMajoritySetting(lines, "44", 51);
    lines.push_back("^F");
    return lines;
}

inline std::vector<test::FixtureBlock> viewerBlocks() {
    return {
        {Text("4ø"_cp),
         {
             "T1",
             "F2",
             "R1",
             ovalLine("A  1", ' ', "2", "12.3"),
             ovalLine("A  2", ' ', "2a", "ny"),
             ovalLine("A  3", ' ', "10/1", "1"),
             ovalLine("A  4", ' ', "3", "123456"),
             ovalLine("A  5", ' ', "4", ""),
             ovalLine("A  6", '?', "", ""),
             ovalLine("A  7", ' ', "?5", "22"),
             ovalLine("A  8", ' ', "", "333"),
             ovalLine("A  9", ' ', "12ab", "4444"),
             ovalLine("B  1", ' ', "7", "B"),
             "T2",
             "R18",
             "T3",
             "R5",
             "T6",
             "R6",
             "T8",
             "R44",
             "T9",
             "R1",
             "T101",
             "R1",
             "^F",
         }},
        {Text("16ø"_cp), {"T8", "F1", "R1", ovalLine(" 94", ' ', "3", "12345"), "T33A", "^F"}},
        {Text("2s"),
         {"T3a", "F1", "R1", ovalLine("  1", ' ', "1", ""), "T3b", "F2", ovalLine("A  2", ' ', "2", ""), "T4",
          ovalLine("A  3", ' ', "3", ""), "^F"}},
        {Text("8ø"_cp), {"T9b-10", "R1", "^F"}},
    };
}

// Printing 2 of "4ø" adds "/2" to position 101's OM and printing 1 clears
// the table, but a pass to printing 2 skips printing 1: every redraw adds
// another "/2" to what the one before left.
inline constexpr std::string_view kBuildingOnSource =
    "^ frames\nE1\nM1\nF2\nX0\nA  1      8D\n^F\n"
    "[value 4ø]\nT1\nX0\nF2\nR1\nT2\nB  1 >    2\n^F\n";

class ViewerFixture {
public:
    ViewerFixture() : state(dir.path()) {
        test::writeLoaderDataFile(state.dataFilePath(), viewerFrameSection(), viewerBlocks());
        state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite);
        console.screen().showCursor(false);  // as start-up leaves it
    }

    // Puts the data file compiled from source in place of the shared one.
    void useSource(std::string_view source) {
        state.dataFile.close();
        test::writeDataFile(dir, source);
        state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite);
    }

    // Opens the viewer on value and printing, presses the keys and returns
    // once it waits for another; true when it restarted the program.
    bool open(std::string_view value, std::string_view printing, const KeyScript& keys = {}) {
        state.form.value = Text(value);
        showValueColours(console.screen(), selectValue(state.form, state.catalogue));
        state.form.printingFrom = Text(printing);
        console.addKeys(keys);
        try {
            runSchemaViewer(state, console, control);
        } catch (const ScriptEnded&) {
            return false;
        } catch (const ProgramRestart&) {
            return true;
        }
    }

    const Screen& screen() const { return console.lastFrame(); }
    // The text of a cell's first or second line, without its mark column.
    Text cellText(int row, int col, int line = 1) const;

    test::TempDir dir;
    ScriptedConsole console;
    ProgramState state;
    ShellControl control{state, console, SettingsStore(state.settingsPath())};
};

inline int screenRowOf(int row) { return row <= 5 ? 2 * row + 1 : 2 * row + 2; }
inline int screenColOf(int col) { return 6 * col + 5; }

inline Text ViewerFixture::cellText(int row, int col, int line) const {
    return screen().textAt(screenRowOf(row) + line - 1, screenColOf(col), 5);
}

}  // namespace dovudir::test
