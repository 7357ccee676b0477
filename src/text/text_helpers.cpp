#include "text/text_helpers.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace dovudir {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Upper and lower case pairs of code page 865 beyond ASCII.
constexpr std::array<std::pair<unsigned char, unsigned char>, 7> kAccentedCase = {{
    {142, 132}, {153, 148}, {154, 129}, {144, 130}, {165, 164}, {143, 134}, {128, 135},
}};
}  // namespace

double numberOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t mantissaStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    const bool point = i < text.size() && text[i] == '.';
    if (point) {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    const bool exponent = i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd');
    // Whole numbers, by far the most common, need no conversion routine;
    // up to 15 digits a double holds them exactly, as strtod gives them.
    if (i > mantissaStart && i - mantissaStart <= 15 && !exponent && !point) {
        long long whole = 0;
        for (std::size_t k = mantissaStart; k < i; ++k) whole = whole * 10 + (text[k] - '0');
        const double value = static_cast<double>(whole);
        return text[start] == '-' ? -value : value;
    }
    std::string digits(text.substr(start, i - start));
    bool anyDigit = false;
    for (std::size_t k = mantissaStart; k < i; ++k) anyDigit = anyDigit || isDigit(text[k]);
    if (!anyDigit) return 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        std::size_t expDigits = j;
        while (j < text.size() && isDigit(text[j])) ++j;
        if (j > expDigits) {
            digits += 'e';
            digits.append(text.substr(i + 1, j - i - 1));
        }
    }
    double value = std::strtod(digits.c_str(), nullptr);
    return std::isfinite(value) ? value : 0;
}

int roundToInt(double number) {
    double r = std::round(number);
    if (r > 2147483647.0) return 2147483647;
    if (r < -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(r);
}

int findText(std::string_view text, std::string_view pattern) {
    if (text.empty()) return 0;
    auto at = text.find(pattern);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

Text toLower(std::string_view text) {
    Text out(text);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 'A' && u <= 'Z') c = static_cast<char>(u + 32);
        for (auto [upper, lower] : kAccentedCase)
            if (u == upper) c = static_cast<char>(lower);
    }
    return out;
}

Text toUpper(std::string_view text) {
    Text out(text);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 'a' && u <= 'z') c = static_cast<char>(u - 32);
        for (auto [upper, lower] : kAccentedCase)
            if (u == lower) c = static_cast<char>(upper);
    }
    return out;
}

Text trimRight(std::string_view text) {
    auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? Text() : Text(text.substr(0, end + 1));
}

Text padRight(std::string_view text, std::size_t width) {
    Text out(text.substr(0, std::min(text.size(), width)));
    out.resize(width, ' ');
    return out;
}

Text decimal(int number) { return std::to_string(number); }

}  // namespace dovudir
