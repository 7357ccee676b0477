#pragma once
// What the form's tests share: a private working directory with a tiny data
// file, a program state started as the program starts it, and pictures of
// the screen that a failing comparison prints readably.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scripted_console.h"
#include "form/form_screen.h"
#include "search/palette_view.h"
#include "form/key_loop.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "shell/program.h"
#include "shell/program_control.h"
#include "support/settings_helpers.h"
#include "state/program_state.h"
#include "support/data_fixture.h"
#include "support/temp_dir.h"

namespace dovudir::test {

// The smallest data file the program accepts: a frame section with one
// setting and a block for "4ø" with one printing.
inline constexpr std::string_view kTinyDataSource = "^ madeup\nE1\nA  1      1A\n^F\n[value 4ø]\nT1\nX0\n^F\n";

inline void writeTinyDataFile(const test::TempDir& dir) { test::writeDataFile(dir, kTinyDataSource); }

// A program state as start-up leaves it before the settings are read, with
// the data file open, so that a test can set the form and run the key loop.
class FormHarness {
public:
    FormHarness() : state(dir.path()) {
        writeTinyDataFile(dir);
        state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite);
        state.titleLine = kVersionText;
        state.copyrightLine = "(c) test            ";
        resetStampRows(state.form);
        placeCursorOnValueField(state.cursor);
        state.results.foundCount = -1;
    }

    // The form of a user at work: "4ø" over its whole range, three stamps.
    void standardForm(int stampCount = 3) {
        state.form.value = Text("4ø"_cp);
        showValueColours(console.screen(), selectValue(state.form, state.catalogue));
        state.form.stampCount = stampCount;
        openMainScreen(state, console.screen());
    }

    void placeCursor(int col, int row) {
        state.cursor.cursorCol = col;
        state.cursor.cursorRow = row;
        state.cursor.markerCol = col == 4 ? 26 : 5 * col + 3;
        state.cursor.markerRow = row + 1;
    }

    // Runs the key loop over the keys; it stops waiting for the next one.
    void press(const KeyScript& keys) {
        console.addKeys(keys);
        try {
            runKeyLoop(state, console, control);
        } catch (const ScriptEnded&) {
        }
    }

    // Types the characters of a code page 865 text as single keys.
    void type(std::string_view text) {
        std::vector<Key> keys;
        for (char c : text) keys.push_back(keys::character(c));
        press(keys);
    }

    test::TempDir dir;
    ScriptedConsole console;
    ProgramState state;
    ShellControl control{state, console, settingsOf(state)};
};

// Runs the whole program in dir until the keys run out; true when it ended
// itself (Esc) rather than waiting for another key.
inline bool runWholeProgram(ScriptedConsole& console, const test::TempDir& dir) {
    try {
        runDovudir(console, dir.path());
        return true;
    } catch (const ScriptEnded&) {
        return false;
    }
}

// Screen rows as UTF-8 text, one string a row.
inline std::vector<std::string> textPicture(const Screen& screen, int firstRow = 1, int lastRow = Screen::kRows) {
    std::vector<std::string> rows;
    for (int row = firstRow; row <= lastRow; ++row) rows.push_back(cp865ToUtf8(screen.rowText(row)));
    return rows;
}

// Colours as one character a cell: the foreground as a hex digit, "." on a
// blank (whose foreground cannot be seen), then "/" and the backgrounds.
inline std::vector<std::string> colourPicture(const Screen& screen, int firstRow = 1, int lastRow = Screen::kRows) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::vector<std::string> rows;
    for (int row = firstRow; row <= lastRow; ++row) {
        std::string fg, bg;
        for (int col = 1; col <= Screen::kCols; ++col) {
            const Cell& cell = screen.at(row, col);
            fg += cell.ch == ' ' ? '.' : kHex[cell.fg & 15];
            bg += kHex[cell.bg & 15];
        }
        rows.push_back(fg + "/" + bg);
    }
    return rows;
}

}  // namespace dovudir::test
