#pragma once
// Reading the fields of a decoded 24-character data file line. Columns count
// from 1; a line shorter than asked for (such as the end-of-block state
// "T9999") simply has nothing there.

#include <array>
#include <cstdint>
#include <string_view>

#include "datafile/position_tables.h"
#include "datafile/word_bits.h"
#include "text/cp865.h"
#include "text/text_helpers.h"

namespace dovudir {

inline constexpr char kGraveAccent = '`';

// Columns from to to of a line, without copying them.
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

inline void eraseFirstGraveAccent(Text& text) {
    auto at = text.find(kGraveAccent);
    if (at != Text::npos) text.erase(at, 1);
}

// A decoded record's 18 characters read by the columns of its line, for the
// position lines, which make up nearly all of a file and are read straight
// from the characters: columns 1-8 are characters 1-8, columns 11-14
// characters 9-12 and columns 19-24 characters 13-18; the others are blank.
struct RecordChars {
    const char* chars;
    char column(std::size_t col) const { return chars[col - 1]; }  // 1-8
    std::string_view columns(std::size_t from, std::size_t to) const {  // within 1-8
        return std::string_view(chars + from - 1, to - from + 1);
    }
    // Columns 11-14, without trailing blanks.
    std::string_view middleText() const;
    // Columns 19-24 without trailing blanks.
    std::string_view lastSixText() const;
    // Whether columns 11-14 or 19-24 hold a "/".
    bool holdsSlash() const;
};

// The marks in column 8 that say a position's oval or frame is not known.
inline constexpr std::array<bool, 256> kUnknownMarks = [] {
    std::array<bool, 256> marks{};
    for (char mark : {'?', 'o', 'O', '!'}) marks[static_cast<unsigned char>(mark)] = true;
    return marks;
}();
inline bool isUnknownMark(char mark) { return kUnknownMarks[static_cast<unsigned char>(mark)]; }

inline std::string_view trimmedRight(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

inline std::string_view RecordChars::middleText() const {
    return std::string_view(chars + 8, lengthBeforeBlanks<4>(chars + 8));
}

inline bool RecordChars::holdsSlash() const { return holdsChar<4>(chars + 8, '/') || holdsChar<6>(chars + 12, '/'); }

inline std::string_view RecordChars::lastSixText() const {
    return std::string_view(chars + 12, lengthBeforeBlanks<6>(chars + 12));
}

// integerOf of a field of n characters of a record, the general reading
// behind fieldNumber.
int fieldNumberOfAnyForm(const char* field, std::size_t n);

// integerOf of a field of N characters of a record. A position code's
// number, blanks and then digits up to the field's end or a blank, is read
// here in line; anything else takes the general rule.
template <std::size_t N>
inline int fieldNumber(const char* field) {
    static_assert(N <= 8, "no more digits than an int holds");
    if constexpr (N == 3) {
        auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
        // "  7", " 17" and "100" take a few tests.
        const char a = field[0], b = field[1], c = field[2];
        if (digit(c) && b == ' ' && a == ' ') return c - '0';
        if (digit(c) && digit(b)) {
            if (a == ' ') return (b - '0') * 10 + (c - '0');
            if (digit(a)) return (a - '0') * 100 + (b - '0') * 10 + (c - '0');
        }
    }
    return fieldNumberOfAnyForm(field, N);
}

// The table entry a position code names: "A 12" on sheet A, "B 12" on sheet
// B, "Z3" the third special position; any other code names the sink 0.
inline int positionIndexOfCode(RecordChars line) {
    switch (line.chars[0]) {
    case 'A': return fieldNumber<3>(line.chars + 1);
    case 'B': return kSheetPositions + fieldNumber<3>(line.chars + 1);
    case 'Z': return kLastSheetPosition + fieldNumber<2>(line.chars + 1);
    default: return 0;
    }
}

// The characters of a 24-character line, for a line held only as a text.
inline std::array<char, 18> charsOfLine(std::string_view line) {
    static constexpr std::array<std::uint8_t, 18> kColumn = {1,  2,  3,  4,  5,  6,  7,  8,  11,
                                                             12, 13, 14, 19, 20, 21, 22, 23, 24};
    std::array<char, 18> chars;
    for (std::size_t i = 0; i < chars.size(); ++i) chars[i] = column(line, kColumn[i]);
    return chars;
}

// The combine marks of position lines: "<" puts the new text in front of the
// old one, ">" behind it, anything else replaces it.
inline void combineInto(char mark, FieldText& field, std::string_view added) {
    if (mark == '<') {
        field.prepend("/");
        field.prepend(added);
    } else if (mark == '>') {
        field.append('/');
        field.append(added);
    } else {
        field.assign(added);
    }
}

}  // namespace dovudir
