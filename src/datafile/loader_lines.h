#pragma once
// Reading the fields of a decoded 24-character data file line. Columns count
// from 1; a line shorter than asked for (such as the end-of-block state
// "T9999") simply has nothing there.

#include <string_view>

#include "datafile/position_tables.h"
#include "text/cp865.h"
#include "text/text_helpers.h"

namespace dovudir {

inline constexpr char kGraveAccent = '`';

inline Text columns(std::string_view line, std::size_t from, std::size_t to) {
    if (from > line.size()) return {};
    return Text(line.substr(from - 1, to - from + 1));
}

// The same without copying them.
inline std::string_view columnView(std::string_view line, std::size_t from, std::size_t to) {
    if (from > line.size()) return {};
    return line.substr(from - 1, to - from + 1);
}

inline char column(std::string_view line, std::size_t col) { return col <= line.size() ? line[col - 1] : ' '; }

inline char firstChar(std::string_view line) { return line.empty() ? '\0' : line[0]; }

inline bool beginsWithEndMark(std::string_view line) {
    return line.size() >= 2 && line[0] == '^' && (line[1] == 'F' || line[1] == 'f');
}

inline bool isBlankLine(std::string_view line) {
    for (char c : line)
        if (c != ' ') return false;
    return true;
}

// Where ch first stands in a short text, else its size: a plain look is
// quicker than a search call on texts of a few characters.
inline std::size_t indexOf(std::string_view text, char ch) {
    std::size_t i = 0;
    while (i < text.size() && text[i] != ch) ++i;
    return i;
}

inline void eraseFirstGraveAccent(Text& text) {
    auto at = text.find(kGraveAccent);
    if (at != Text::npos) text.erase(at, 1);
}

// The marks in column 8 that say a position's oval or frame is not known.
inline bool isUnknownMark(char mark) { return mark == '?' || mark == 'o' || mark == 'O' || mark == '!'; }

// The table entry a position code names: "A 12" on sheet A, "B 12" on sheet
// B, "Z3" the third special position; any other code names the sink 0.
inline int positionIndexOfCode(std::string_view code) {
    switch (firstChar(code)) {
    case 'A': return integerOf(columnView(code, 2, 4));
    case 'B': return kSheetPositions + integerOf(columnView(code, 2, 4));
    case 'Z': return kLastSheetPosition + integerOf(columnView(code, 2, 3));
    default: return 0;
    }
}

inline std::string_view trimmedRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

// Puts a text of a line into a field of the tables. Such texts are a few
// characters long and never lie inside the field, so they are appended to
// the emptied field, which skips the general assignment's overlap checks.
inline void setText(Text& field, std::string_view value) {
    field.clear();
    field.append(value.data(), value.size());
}

// The combine marks of position lines: "<" puts the new text in front of the
// old one, ">" behind it, anything else replaces it.
inline void combineInto(char mark, Text& field, std::string_view added) {
    if (mark == '<') {
        field.insert(0, 1, '/');
        field.insert(0, added);
    } else if (mark == '>') {
        field += '/';
        field += added;
    } else {
        setText(field, added);
    }
}

}  // namespace dovudir
