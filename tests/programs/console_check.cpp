// Draws code page 865 glyphs in several colours on the real terminal
// console and echoes the code of every key read, until "q" or Esc twice;
// "p" changes a palette register, "b" beeps, "!" throws an uncaught exception,
// "f" shows a frame a millisecond for 1.5 s, as a long search does. With
// --slow-start it waits 300 ms before its first frame.
// The end-to-end tests drive it in tmux.

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "console/terminal_console.h"
#include "text/text_helpers.h"

namespace {

using namespace dovudir;

// "0,72" for an extended key, "27" for an ordinary one.
std::string codesOf(Key key) {
    if (key.isExtended()) return "0," + std::to_string(key.scanCode());
    return std::to_string(key.code);
}

void drawGlyphs(Screen& screen) {
    screen.setColour(1, 7);
    screen.clear();
    screen.writeAt(1, 1, "console check");
    const Text glyphs = utf8ToCp865("øÆå►↕§↓█▄■┌─");
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        screen.setColour(static_cast<int>(i % 6) + 1, 7);
        screen.writeAt(2, 1 + static_cast<int>(i), glyphs.substr(i, 1));
    }
    // Index 5 through a changed palette register: red, not magenta.
    screen.setPalette(5, 4);
    screen.setColour(5, 7);
    screen.writeAt(3, 1, "register");
    screen.setColour(1, 7);
}

// Row 4 counts the frames, then says how many there were.
void showBurst(Console& console) {
    Screen& screen = console.screen();
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    int frames = 0;
    while (std::chrono::steady_clock::now() < end) {
        screen.writeAt(4, 1, padRight(Text("frame " + std::to_string(++frames)), 30));
        console.present();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    screen.writeAt(4, 1, padRight(Text("burst of " + std::to_string(frames) + " frames"), 30));
}

int run(Console& console) {
    Screen& screen = console.screen();
    drawGlyphs(screen);
    screen.setCursorShape(4, 5);
    Key previous;
    for (int count = 1;; ++count) {
        screen.placeCursor(5, 1);
        const Key key = console.readKey();
        screen.writeAt(5, 1, padRight(Text("key " + std::to_string(count) + ": " + codesOf(key)), 40));
        screen.writeAt(6 + (count - 1) % 18, 41, padRight(Text(codesOf(key)), 10));
        if (key == keys::character('p')) screen.setPalette(5, screen.palette(5) == 4 ? 1 : 4);
        if (key == keys::character('b')) console.beep();
        if (key == keys::character('f')) showBurst(console);
        if (key == keys::character('!')) throw std::logic_error("nobody catches this");
        if (key == keys::character('q') || (key == keys::esc && previous == keys::esc)) break;
        previous = key;
    }
    console.present();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    TerminalConsole console;
    if (argc == 2 && std::string(argv[1]) == "--slow-start") std::this_thread::sleep_for(std::chrono::milliseconds(300));
    try {
        return run(console);
    } catch (const ConsoleEnded& exit) {
        return exit.status;
    }
}
