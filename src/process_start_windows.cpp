// Linked into each program on Windows, where the C library would otherwise
// write a CR before every line end: the programs' files and output are the
// same bytes as on other systems. A console shown text in UTF-8 reads it
// so for the run, and gets its own code page back at the end.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace {

UINT consoleCodePage = 0;

void restoreCodePage() { SetConsoleOutputCP(consoleCodePage); }

bool isConsole(DWORD which) {
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

int startProcess() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (isConsole(STD_OUTPUT_HANDLE) || isConsole(STD_ERROR_HANDLE)) {
        consoleCodePage = GetConsoleOutputCP();
        if (consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8)) std::atexit(restoreCodePage);
    }
    return 0;
}

// Before main, so that nothing is written in the other mode first.
[[maybe_unused]] const int started = startProcess();

}  // namespace
