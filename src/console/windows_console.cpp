#include "console/windows_console.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>

#include "console/console_key_event.h"
#include "console/window_notice.h"
#include "text/utf16.h"

namespace dovudir {
namespace {

constexpr int kSizeCheckMs = 250;

// What every way out restores, reachable from the control handler's thread,
// atexit and the terminate handler: plain data written before they are set.
struct Saved {
    HANDLE input = INVALID_HANDLE_VALUE;
    DWORD inputMode = 0;
    HANDLE userBuffer = INVALID_HANDLE_VALUE;  // the one active when we came
    HANDLE ownBuffer = INVALID_HANDLE_VALUE;
    bool tableKnown = false;
    COLORREF userTable[16]{};
    HANDLE wake = nullptr;  // set by the control handler, to end a wait
    HANDLE given = nullptr;  // set once the console is given back
    std::terminate_handler previousTerminate = nullptr;
};
Saved saved;
std::atomic<bool> installed{false};
std::atomic<bool> active{false};
std::atomic<int> pendingEnd{0};  // the exit status a control event asks for; 0: none
// The same as a signal number, for the loader, which looks at it between lines.
volatile std::sig_atomic_t stopping = 0;

// Windows' console takes the window's corners as the far edge of the window
// when they are set, where getting gives the last cell: one more on each,
// or every call shrinks the window by a row and a column. A console that
// reads them alike (wine's) refuses those, and takes them as they are.
void setInfo(HANDLE buffer, CONSOLE_SCREEN_BUFFER_INFOEX info) {
    CONSOLE_SCREEN_BUFFER_INFOEX farEdge = info;
    ++farEdge.srWindow.Right;
    ++farEdge.srWindow.Bottom;
    if (!SetConsoleScreenBufferInfoEx(buffer, &farEdge)) SetConsoleScreenBufferInfoEx(buffer, &info);
}

bool readInfo(HANDLE buffer, CONSOLE_SCREEN_BUFFER_INFOEX& info) {
    info = {};
    info.cbSize = sizeof info;
    return GetConsoleScreenBufferInfoEx(buffer, &info) != 0;
}

// The colour table belongs to the console, not to one buffer, so the user's
// colours are put back on their own buffer.
void restoreOnce() {
    if (!active.exchange(false)) return;
    SetConsoleActiveScreenBuffer(saved.userBuffer);
    CONSOLE_SCREEN_BUFFER_INFOEX info;
    if (saved.tableKnown && readInfo(saved.userBuffer, info)) {
        std::copy(std::begin(saved.userTable), std::end(saved.userTable), info.ColorTable);
        setInfo(saved.userBuffer, info);
    }
    SetConsoleMode(saved.input, saved.inputMode);
    SetEvent(saved.given);
}

BOOL WINAPI onControl(DWORD event) {
    const bool closing = event == CTRL_CLOSE_EVENT || event == CTRL_LOGOFF_EVENT || event == CTRL_SHUTDOWN_EVENT;
    if (!closing && event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    // A second Ctrl-C means the program did not get to its way out: it goes
    // at once, by the system's own handler.
    if (!closing && pendingEnd.load() != 0) {
        restoreOnce();
        return FALSE;
    }
    pendingEnd = kControlCExitStatus;
    stopping = SIGINT;
    SetEvent(saved.wake);
    // The process ends as this returns: a closed window waits (Windows gives
    // a few seconds) for the form to be saved and the console given back.
    if (closing) WaitForSingleObject(saved.given, 4000);
    return TRUE;
}

void onTerminate() {
    restoreOnce();
    std::abort();
}

LONG WINAPI onCrash(EXCEPTION_POINTERS*) {
    restoreOnce();
    return EXCEPTION_CONTINUE_SEARCH;
}

void onExit() { restoreOnce(); }

// At least 80 x 25 where the console allows it: the window must fit inside
// its buffer, so it shrinks first, the buffer grows, then the window.
void makeRoom(HANDLE buffer) {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(buffer, &info)) return;
    const SHORT width = static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1);
    const SHORT height = static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1);
    if (width >= Screen::kCols && height >= Screen::kRows && info.srWindow.Left == 0 && info.srWindow.Top == 0) return;
    const COORD largest = GetLargestConsoleWindowSize(buffer);
    const SMALL_RECT smaller{0, 0, static_cast<SHORT>(std::min<int>(width, Screen::kCols) - 1),
                             static_cast<SHORT>(std::min<int>(height, Screen::kRows) - 1)};
    SetConsoleWindowInfo(buffer, TRUE, &smaller);
    const COORD size{std::max<SHORT>(width, Screen::kCols), std::max<SHORT>(height, Screen::kRows)};
    SetConsoleScreenBufferSize(buffer, size);
    const auto grown = [&](SHORT now, int wanted, SHORT most) {
        return static_cast<SHORT>(std::max<int>(now, std::min<int>(wanted, most > 0 ? most : wanted)) - 1);
    };
    const SMALL_RECT window{0, 0, grown(width, Screen::kCols, largest.X), grown(height, Screen::kRows, largest.Y)};
    SetConsoleWindowInfo(buffer, TRUE, &window);
}

void install(HANDLE input) {
    if (installed.exchange(true)) throw std::runtime_error("a console is set up already");
    saved.input = input;
    saved.userBuffer = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
    saved.ownBuffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
    saved.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    saved.given = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (saved.userBuffer == INVALID_HANDLE_VALUE || saved.ownBuffer == INVALID_HANDLE_VALUE || !saved.wake ||
        !saved.given) {
        installed = false;
        throw std::runtime_error("cannot set up the console");
    }
    CONSOLE_SCREEN_BUFFER_INFOEX info;
    saved.tableKnown = readInfo(saved.userBuffer, info);
    if (saved.tableKnown) std::copy(std::begin(info.ColorTable), std::end(info.ColorTable), saved.userTable);
    pendingEnd = 0;
    stopping = 0;

    SetConsoleCtrlHandler(onControl, TRUE);
    saved.previousTerminate = std::set_terminate(onTerminate);
    SetUnhandledExceptionFilter(onCrash);
    static const bool atExitRegistered = std::atexit(onExit) == 0;
    (void)atExitRegistered;

    active = true;
    // Keys as events, Ctrl-C to the handler, size changes among the keys;
    // no quick-edit selection, which would stop the program while it lasts.
    SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    makeRoom(saved.ownBuffer);
    SetConsoleActiveScreenBuffer(saved.ownBuffer);
}

void uninstall() {
    if (!installed) return;
    restoreOnce();
    SetConsoleCtrlHandler(onControl, FALSE);
    std::set_terminate(saved.previousTerminate);
    SetUnhandledExceptionFilter(nullptr);
    for (HANDLE* handle : {&saved.ownBuffer, &saved.userBuffer}) {
        CloseHandle(*handle);
        *handle = INVALID_HANDLE_VALUE;
    }
    for (HANDLE* handle : {&saved.wake, &saved.given}) {
        CloseHandle(*handle);
        *handle = nullptr;
    }
    installed = false;
}

// A ConsoleKeyEvent of the record's key event.
ConsoleKeyEvent eventOf(const KEY_EVENT_RECORD& key) {
    ConsoleKeyEvent event;
    event.down = key.bKeyDown != 0;
    event.scanCode = key.wVirtualScanCode;
    event.virtualKey = key.wVirtualKeyCode;
    event.character = static_cast<char16_t>(key.uChar.UnicodeChar);
    event.alt = (key.dwControlKeyState & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    event.ctrl = (key.dwControlKeyState & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    event.shift = (key.dwControlKeyState & SHIFT_PRESSED) != 0;
    return event;
}

// The PC's cursor is scan lines 0-7 of a cell; the console's a percentage of it.
int cursorSizeOf(int startLine, int endLine) {
    const int lines = std::clamp(endLine, 0, 7) - std::clamp(startLine, 0, 7) + 1;
    return std::clamp(lines * 100 / 8, 1, 100);
}

}  // namespace

WindowsConsole::WindowsConsole() {
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input_ == INVALID_HANDLE_VALUE || input_ == nullptr || !GetConsoleMode(input_, &mode))
        throw std::runtime_error("needs a console (standard input must be one)");
    saved.inputMode = mode;
    install(input_);
    buffer_ = saved.ownBuffer;
    querySize();
}

WindowsConsole::~WindowsConsole() { uninstall(); }

void WindowsConsole::present() {
    endIfTerminated();
    if (std::exchange(resized_, false)) {
        querySize();
        frame_.forget();
        paletteShown_ = false;
        shownCursorVisible_ = -1;
        noticeCols_ = noticeRows_ = 0;
    }
    if (windowTooSmall()) {
        if (cols_ != noticeCols_ || rows_ != noticeRows_) showNotice();
        noticeCols_ = cols_;
        noticeRows_ = rows_;
        return;
    }
    noticeCols_ = noticeRows_ = 0;
    showPicture();
}

void WindowsConsole::showPicture() {
    HANDLE buffer = static_cast<HANDLE>(buffer_);
    screen_.takeWrittenRows();
    if (!paletteShown_ || shownPalette_ != screen_.paletteRegisters()) {
        CONSOLE_SCREEN_BUFFER_INFOEX info;
        if (readInfo(buffer, info)) {
            const auto table = consoleColourTable(screen_.paletteRegisters());
            std::copy(table.begin(), table.end(), info.ColorTable);
            setInfo(buffer, info);
        }
        shownPalette_ = screen_.paletteRegisters();
        paletteShown_ = true;
    }
    if (const std::optional<CellBlock> block = frame_.update(screen_)) {
        CHAR_INFO cells[ConsoleFrame::kCells];
        for (std::size_t i = 0; i < frame_.cells().size(); ++i) {
            cells[i].Char.UnicodeChar = static_cast<WCHAR>(frame_.cells()[i].glyph);
            cells[i].Attributes = frame_.cells()[i].attribute;
        }
        SMALL_RECT region{static_cast<SHORT>(block->left), static_cast<SHORT>(block->top),
                          static_cast<SHORT>(block->right), static_cast<SHORT>(block->bottom)};
        WriteConsoleOutputW(buffer, cells, COORD{Screen::kCols, Screen::kRows},
                            COORD{static_cast<SHORT>(block->left), static_cast<SHORT>(block->top)}, &region);
    }
    const int visible = screen_.cursorVisible() ? 1 : 0;
    const int size = cursorSizeOf(screen_.cursorStart(), screen_.cursorEnd());
    if (visible != shownCursorVisible_ || size != shownCursorSize_) {
        const CONSOLE_CURSOR_INFO cursor{static_cast<DWORD>(size), visible != 0};
        SetConsoleCursorInfo(buffer, &cursor);
        shownCursorVisible_ = visible;
        shownCursorSize_ = size;
    }
    if (visible && (screen_.cursorRow() != shownCursorRow_ || screen_.cursorCol() != shownCursorCol_)) {
        SetConsoleCursorPosition(buffer, COORD{static_cast<SHORT>(screen_.cursorCol() - 1),
                                               static_cast<SHORT>(screen_.cursorRow() - 1)});
        shownCursorRow_ = screen_.cursorRow();
        shownCursorCol_ = screen_.cursorCol();
    }
}

void WindowsConsole::showNotice() {
    HANDLE buffer = static_cast<HANDLE>(buffer_);
    frame_.forget();
    shownCursorVisible_ = 0;
    const CONSOLE_CURSOR_INFO hidden{static_cast<DWORD>(std::max(shownCursorSize_, 1)), FALSE};
    SetConsoleCursorInfo(buffer, &hidden);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(buffer, &info);
    const DWORD all = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    DWORD done = 0;
    FillConsoleOutputCharacterW(buffer, L' ', all, COORD{0, 0}, &done);
    FillConsoleOutputAttribute(buffer, 0x07, all, COORD{0, 0}, &done);
    std::u16string text = utf8ToUtf16(windowTooSmallText(cols_, rows_));
    if (cols_ > 0 && text.size() > static_cast<std::size_t>(cols_)) text.resize(static_cast<std::size_t>(cols_));
    WriteConsoleOutputCharacterW(buffer, reinterpret_cast<const WCHAR*>(text.data()), static_cast<DWORD>(text.size()),
                                 COORD{0, 0}, &done);
}

bool WindowsConsole::keyWaiting() {
    endIfTerminated();
    if (resized_) present();
    if (keys_.empty()) pump(0);
    dropKeysPressedBlind();
    return !keys_.empty();
}

Key WindowsConsole::readKey() {
    present();
    for (;;) {
        endIfTerminated();
        if (resized_) present();
        dropKeysPressedBlind();
        if (!keys_.empty()) {
            const Key key = keys_.front();
            keys_.pop_front();
            return key;
        }
        if (!windowTooSmall()) {
            pump(-1);
            continue;
        }
        // Not every console says when its window grows (wine's in a
        // terminal does not): while the notice stands, the size is looked at
        // again now and then.
        pump(kSizeCheckMs);
        const int cols = cols_, rows = rows_;
        querySize();
        if (cols != cols_ || rows != rows_) resized_ = true;
    }
}

bool WindowsConsole::windowTooSmall() const { return cols_ < Screen::kCols || rows_ < Screen::kRows; }

// While the notice stands the user cannot see what a key would change or
// dismiss, so keys typed then do nothing, even once the window fits again.
void WindowsConsole::dropKeysPressedBlind() {
    if (windowTooSmall()) keys_.clear();
}

void WindowsConsole::beep() { MessageBeep(MB_OK); }

// As SIGINT does on the terminal: the driver saves the form, main ends with
// Windows' Ctrl-C status.
void WindowsConsole::endIfTerminated() const {
    if (const int status = pendingEnd.load()) throw ConsoleEnded{status, SIGINT};
}

const volatile std::sig_atomic_t* WindowsConsole::stopFlag() const { return &stopping; }

void WindowsConsole::pump(int timeoutMs) {
    HANDLE waitFor[2] = {static_cast<HANDLE>(input_), saved.wake};
    const DWORD woke = WaitForMultipleObjects(2, waitFor, FALSE, timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    if (woke == WAIT_FAILED) throw ConsoleEnded{1, 0};  // the console is gone
    if (woke != WAIT_OBJECT_0) return;
    DWORD waiting = 0;
    if (!GetNumberOfConsoleInputEvents(input_, &waiting) || waiting == 0) return;
    INPUT_RECORD records[128];
    DWORD got = 0;
    if (!ReadConsoleInputW(input_, records, static_cast<DWORD>(std::size(records)), &got)) throw ConsoleEnded{1, 0};
    for (DWORD i = 0; i < got; ++i) {
        if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) {
            resized_ = true;
            continue;
        }
        if (records[i].EventType != KEY_EVENT) continue;
        const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
        if (const std::optional<Key> read = keyOfConsoleEvent(eventOf(key)))
            for (WORD n = 0; n < std::max<WORD>(key.wRepeatCount, 1); ++n) keys_.push_back(*read);
    }
}

void WindowsConsole::querySize() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(static_cast<HANDLE>(buffer_), &info)) return;
    cols_ = info.srWindow.Right - info.srWindow.Left + 1;
    rows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
}

}  // namespace dovudir
