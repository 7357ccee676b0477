#pragma once
// Text helpers shared by every subsystem. Texts are code page 865 bytes.

#include <string_view>

#include "text/cp865.h"

namespace dovudir {

// The number a text begins with: leading blanks, optional sign, digits with
// an optional fraction, an optional exponent (E or D, either case); 0 when
// the text begins with no number. "9b-10" is 9, "1d2" is 100, "" is 0.
double numberOf(std::string_view text);

// Where c first stands in text, or text's size when it is not there. For the
// few characters of a table field a plain look beats a search call.
inline std::size_t findInShort(std::string_view text, char c) {
    std::size_t i = 0;
    while (i < text.size() && text[i] != c) ++i;
    return i;
}

// Rounds a number to the nearest integer, halves away from zero.
int roundToInt(double number);

// numberOf rounded to the nearest integer (halves away from zero). Blanks
// and a few digits, which is how the data file writes its numbers, are read
// here in line; anything else takes the general rule.
inline int integerOf(std::string_view text) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    int whole = 0;
    while (i < text.size() && i - start < 9 && isDigit(text[i])) whole = whole * 10 + (text[i++] - '0');
    const bool plain = i > start && (i == text.size() || (!isDigit(text[i]) && text[i] != '.' && text[i] != 'E' &&
                                                          text[i] != 'e' && text[i] != 'D' && text[i] != 'd'));
    return plain ? whole : roundToInt(numberOf(text));
}

// 1-based position of the first occurrence of pattern in text; 0 when it does
// not occur or the text is empty; 1 for an empty pattern in a non-empty text.
int findText(std::string_view text, std::string_view pattern);

// Case mappings of A-Z and of the code page 865 letters Ä Ö Ü É Ñ Å Ç.
Text toLower(std::string_view text);
Text toUpper(std::string_view text);

// The text without trailing blanks.
Text trimRight(std::string_view text);

// The text followed by blanks and cut to exactly width characters.
Text padRight(std::string_view text, std::size_t width);

// The text written as a decimal integer, no blanks.
Text decimal(int number);

}  // namespace dovudir
