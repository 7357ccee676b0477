#pragma once
// Reading the fields of a decoded 24-character data file line. Columns count
// from 1; a line shorter than asked for (such as the end-of-block state
// "T9999") simply has nothing there.

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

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

// The N characters at text as one word, the first in its lowest byte, its
// other bytes zero. Read in pieces of a power of two each: a copy of six
// bytes into a word would go through memory and hold up the read of it.
template <std::size_t N>
inline std::uint64_t charsAsWord(const char* text) {
    static_assert(N == 4 || N == 6 || N == 8);
    if constexpr (std::endian::native != std::endian::little) {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < N; ++i) word |= std::uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
        return word;
    } else if constexpr (N == 6) {
        std::uint32_t low = 0;
        std::uint16_t high = 0;
        std::memcpy(&low, text, sizeof low);
        std::memcpy(&high, text + 4, sizeof high);
        return low | (std::uint64_t{high} << 32);
    } else {
        std::conditional_t<N == 4, std::uint32_t, std::uint64_t> word = 0;
        std::memcpy(&word, text, N);
        return word;
    }
}

// How many of the N characters at text come before their trailing blanks.
// Position lines hold two such fields each, so they are read a word at a
// time rather than character by character.
template <std::size_t N>
inline std::size_t lengthBeforeBlanks(const char* text) {
    constexpr std::uint64_t kBlanks = 0x2020202020202020ULL >> (64 - 8 * N);
    // The last character that is not a blank is the highest byte that differs.
    const std::uint64_t differs = charsAsWord<N>(text) ^ kBlanks;
    return static_cast<std::size_t>(std::bit_width(differs) + 7) / 8;
}

// Whether the N characters at text hold ch.
template <std::size_t N>
inline bool holdsChar(const char* text, char ch) {
    // A byte equal to ch becomes zero; the bytes behind the N become ch itself.
    const std::uint64_t v = charsAsWord<N>(text) ^ (0x0101010101010101ULL * static_cast<unsigned char>(ch));
    return ((v - 0x0101010101010101ULL) & ~v & 0x8080808080808080ULL) != 0;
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
