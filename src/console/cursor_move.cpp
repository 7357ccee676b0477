#include "console/cursor_move.h"

#include <cstddef>

#include "console/control_sequence.h"

namespace dovudir {

// Lengths are worked out first and only the chosen sequence is built: a
// frame makes many moves.
void appendCursorMove(std::string& out, int fromRow, int fromCol, int row, int col) {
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
    if (fromRow > 0) {
        const std::size_t vertical = row != fromRow ? relativeLength(row > fromRow ? row - fromRow : fromRow - row) : 0;
        std::size_t horizontal = 3 + (col != 1 ? digits(col) : 0);
        if (fromCol > 0 && col == fromCol) {
            across = Across::none;
            horizontal = 0;
        }
        if (fromCol > 0 && col > fromCol && relativeLength(col - fromCol) < horizontal) {
            across = Across::forward;
            horizontal = relativeLength(col - fromCol);
        }
        // One column back is a backspace, which moves as CSI D does.
        const std::size_t backLength = fromCol - col == 1 ? 1 : relativeLength(fromCol - col);
        if (fromCol > 0 && col < fromCol && backLength < horizontal) {
            across = Across::back;
            horizontal = backLength;
        }
        std::size_t best = vertical + horizontal;
        // To the start of another line in one step.
        if (col == 1 && row != fromRow && relativeLength(row > fromRow ? row - fromRow : fromRow - row) < best) {
            lineStart = true;
            best = relativeLength(row > fromRow ? row - fromRow : fromRow - row);
        }
        relative = best < absolute;
    }
    ControlSequence seq(out);
    if (!relative) {
        seq << "\x1b[";
        if (row != 1 || col != 1) seq.number(row);
        if (col != 1) seq << ';';
        if (col != 1) seq.number(col);
        seq << 'H';
    } else if (lineStart) {
        seq.relative(row > fromRow ? row - fromRow : fromRow - row, row > fromRow ? 'E' : 'F');
    } else {
        if (row > fromRow) seq.relative(row - fromRow, 'B');
        if (row < fromRow) seq.relative(fromRow - row, 'A');
        switch (across) {
        case Across::none: break;
        case Across::forward: seq.relative(col - fromCol, 'C'); break;
        case Across::back:
            if (fromCol - col == 1) seq << '\b';
            else seq.relative(fromCol - col, 'D');
            break;
        case Across::column:
            seq << "\x1b[";
            if (col != 1) seq.number(col);
            seq << 'G';
            break;
        }
    }
}

}  // namespace dovudir
