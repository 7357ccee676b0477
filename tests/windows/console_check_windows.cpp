// Run in a console (under wine, in a tmux pane): the Windows console's
// screen buffer, colour table and cursor as a present() leaves them, read
// back through the console's own calls, and the user's console as it was
// once the console is gone. Each finding is a line of console-check.txt;
// "q" ends it.

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "console/console_cells.h"
#include "console/windows_console.h"

namespace {

using namespace dovudir;

// CONOUT$ opens whichever screen buffer is active at the moment of the call, so the same function
// finds the user's buffer or the console's own, depending on when it is called.
HANDLE activeBuffer() {
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

// Windows requires cbSize to be filled in before the call, so it is set after the clearing.
bool readInfo(HANDLE buffer, CONSOLE_SCREEN_BUFFER_INFOEX& info) {
    info = {};
    info.cbSize = sizeof info;
    return GetConsoleScreenBufferInfoEx(buffer, &info) != 0;
}

std::wstring cellsAt(HANDLE buffer, SHORT row, DWORD length) {
    std::wstring text(length, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(buffer, text.data(), length, COORD{0, row}, &read);
    text.resize(read);
    return text;
}

const char* yesNo(bool yes) { return yes ? "yes" : "no"; }

}  // namespace

int main() {
    std::ofstream out("console-check.txt", std::ios::binary);
    HANDLE user = activeBuffer();
    CONSOLE_SCREEN_BUFFER_INFOEX before;
    readInfo(user, before);
    const std::wstring userCells = cellsAt(user, 0, 13);
    {
        // This block bounds the console's life: the checks after it hold only once its destructor
        // has run.
        WindowsConsole console;
        Screen& screen = console.screen();
        screen.setPalette(5, 0x23);
        screen.setColour(5, 1);
        // Rows count from 1 here but from 0 in the console's own calls, so row 1 is read back as
        // row 0 below.
        screen.writeAt(1, 1, "console check");
        screen.writeAt(2, 1, "\x9b\x15\xc9");  // ø § ╔
        screen.showCursor(true);
        screen.setCursorShape(4, 5);
        screen.placeCursor(3, 7);
        console.present();

        HANDLE own = activeBuffer();
        CONSOLE_SCREEN_BUFFER_INFOEX info;
        readInfo(own, info);
        const auto table = consoleColourTable(screen.paletteRegisters());
        out << "colour table set: " << yesNo(std::equal(table.begin(), table.end(), info.ColorTable)) << "\n";
        out << "cells drawn: " << yesNo(cellsAt(own, 0, 13) == L"console check" && cellsAt(own, 1, 3) == L"ø§╔") << "\n";
        WORD attribute = 0;
        DWORD read = 0;
        ReadConsoleOutputAttribute(own, &attribute, 1, COORD{0, 0}, &read);
        // Printed as a number, like the cursor's values below, so whoever reads the findings must
        // judge it.
        out << "attribute: " << attribute << "\n";
        // srWindow's edges are inclusive, hence the + 1: Left 0 and Right 79 make 80 columns.
        out << "window at least 80 x 25: "
            << yesNo(info.srWindow.Right - info.srWindow.Left + 1 >= 80 && info.srWindow.Bottom - info.srWindow.Top + 1 >= 25)
            << "\n";
        CONSOLE_CURSOR_INFO cursor{};
        GetConsoleCursorInfo(own, &cursor);
        out << "cursor: " << info.dwCursorPosition.X << "," << info.dwCursorPosition.Y << " size " << cursor.dwSize
            << " visible " << yesNo(cursor.bVisible) << "\n";
        CloseHandle(own);
        // The wait for "q" may be long; flushing first puts the findings in the file while the
        // console is still up.
        out.flush();
        while (console.readKey() != keys::character('q')) {
        }
    }
    CONSOLE_SCREEN_BUFFER_INFOEX after;
    // The colour table is read through the handle opened at the start, but the active buffer is
    // opened anew: only a new open can tell which buffer is active now.
    readInfo(user, after);
    HANDLE back = activeBuffer();
    out << "user's buffer active again: " << yesNo(cellsAt(back, 0, 13) == userCells) << "\n";
    out << "user's colour table back: " << yesNo(std::equal(std::begin(before.ColorTable), std::end(before.ColorTable), after.ColorTable)) << "\n";
    out << "done\n";
    return 0;
}
