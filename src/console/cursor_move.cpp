#include "console/cursor_move.h"

#include <array>
#include <cstddef>

namespace dovudir {

namespace {

// Rows, columns and moves mostly have one or two digits.
std::size_t digits(int n) {
    if (n < 10) return 1;
    if (n < 100) return 2;
    std::size_t d = 2;
    for (; n >= 100; n /= 10) ++d;
    return d;
}

// CSI n final, with n left out where it is 1.
std::size_t relativeLength(int n) { return 3 + (n != 1 ? digits(n) : 0); }

enum class Across { none, column, forward, back };

struct Move {
    bool relative = false, lineStart = false;
    Across across = Across::column;
    std::size_t length = 0;
};

// Lengths are worked out first and only the chosen sequence is built: a
// frame makes many moves, and weighs some it does not make.
[[gnu::always_inline]] inline Move chooseMove(int fromRow, int fromCol, int row, int col) {
    Move move;
    const std::size_t absolute = 3 + (row != 1 || col != 1 ? digits(row) : 0) + (col != 1 ? 1 + digits(col) : 0);
    move.length = absolute;
    if (fromRow <= 0) return move;
    const int rows = row > fromRow ? row - fromRow : fromRow - row;
    const std::size_t vertical = row != fromRow ? relativeLength(rows) : 0;
    std::size_t horizontal = 3 + (col != 1 ? digits(col) : 0);
    if (fromCol > 0 && col == fromCol) {
        move.across = Across::none;
        horizontal = 0;
    }
    if (fromCol > 0 && col > fromCol && relativeLength(col - fromCol) < horizontal) {
        move.across = Across::forward;
        horizontal = relativeLength(col - fromCol);
    }
    // One column back is a backspace, which moves as CSI D does.
    if (fromCol > 0 && col < fromCol) {
        const std::size_t backLength = fromCol - col == 1 ? 1 : relativeLength(fromCol - col);
        if (backLength < horizontal) {
            move.across = Across::back;
            horizontal = backLength;
        }
    }
    std::size_t best = vertical + horizontal;
    // To the start of another line in one step.
    if (col == 1 && row != fromRow && relativeLength(rows) < best) {
        move.lineStart = true;
        best = relativeLength(rows);
    }
    move.relative = best < absolute;
    if (move.relative) move.length = best;
    return move;
}

}  // namespace

std::size_t cursorMoveLength(int fromRow, int fromCol, int row, int col) {
    return chooseMove(fromRow, fromCol, row, col).length;
}

void appendCursorMove(std::string& out, int fromRow, int fromCol, int row, int col) {
    const Move move = chooseMove(fromRow, fromCol, row, col);
    // Built in place and added in one go: the longest move, two numbers of
    // ten digits and their codes, fits.
    std::array<char, 32> bytes;
    char* at = bytes.data();
    auto put = [&at](char c) { *at++ = c; };
    auto number = [&at](int n) {
        if (n < 10) {
            *at++ = static_cast<char>('0' + n);
            return;
        }
        if (n < 100) {
            *at++ = static_cast<char>('0' + n / 10);
            *at++ = static_cast<char>('0' + n % 10);
            return;
        }
        const std::size_t count = digits(n);
        for (std::size_t k = count; k-- > 0; n /= 10) at[k] = static_cast<char>('0' + n % 10);
        at += count;
    };
    auto relative = [&](int n, char final) {
        put('\x1b');
        put('[');
        if (n != 1) number(n);
        put(final);
    };
    if (!move.relative) {
        put('\x1b');
        put('[');
        if (row != 1 || col != 1) number(row);
        if (col != 1) {
            put(';');
            number(col);
        }
        put('H');
    } else if (move.lineStart) {
        relative(row > fromRow ? row - fromRow : fromRow - row, row > fromRow ? 'E' : 'F');
    } else {
        if (row > fromRow) relative(row - fromRow, 'B');
        if (row < fromRow) relative(fromRow - row, 'A');
        switch (move.across) {
        case Across::none: break;
        case Across::forward: relative(col - fromCol, 'C'); break;
        case Across::back:
            if (fromCol - col == 1) put('\b');
            else relative(fromCol - col, 'D');
            break;
        case Across::column:
            put('\x1b');
            put('[');
            if (col != 1) number(col);
            put('G');
            break;
        }
    }
    out.append(bytes.data(), static_cast<std::size_t>(at - bytes.data()));
}

}  // namespace dovudir
