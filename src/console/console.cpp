#include "console/console.h"

#include <algorithm>

#include "console/keys.h"

namespace dovudir {

Text Console::readLine() {
    constexpr std::size_t kMaxLength = 255;
    const int row = screen_.writeRow();
    const int col = screen_.writeCol();
    // No more than fits on the row, so the echo and the cursor stay on screen.
    const std::size_t room = std::min<std::size_t>(kMaxLength, static_cast<std::size_t>(std::max(Screen::kCols - col, 0)));
    Text line;
    std::size_t shown = 0;  // characters on screen, to wipe what was taken back
    for (;;) {
        screen_.moveTo(row, col);
        screen_.write(line);
        for (std::size_t i = line.size(); i < shown; ++i) screen_.write(" ");
        shown = line.size();
        screen_.placeCursor(row, col + static_cast<int>(line.size()));
        screen_.moveTo(row, col + static_cast<int>(line.size()));

        const Key key = readKey();
        if (key == keys::enter) return line;
        if (key == keys::esc) {
            line.clear();
        } else if (key == keys::backspace || key == keys::left) {
            if (!line.empty()) line.pop_back();
        } else if (key.isCharacter() && key.code >= 32 && line.size() < room) {
            line += key.character();
        }
    }
}

}  // namespace dovudir
