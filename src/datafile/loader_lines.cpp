/*
 * Reads plain number fields in a single pass and leaves every other form to integerOf.
 */
#include "datafile/loader_lines.h"

namespace dovudir {

int fieldNumberOfAnyForm(const char* field, std::size_t n) {
    auto digit = [](char c) { return static_cast<unsigned>(c - '0') < 10u; };
    std::size_t i = 0;
    while (i < n && field[i] == ' ') ++i;
    const std::size_t digitsFrom = i;
    int whole = 0;
    while (i < n && digit(field[i])) whole = whole * 10 + (field[i++] - '0');
    // "12 x" gives 12 here; "12x" and an all-blank field fall through, whatever was summed so far
    // dropped.
    if (i > digitsFrom && (i == n || field[i] == ' ')) return whole;
    return integerOf(std::string_view(field, n));
}

}  // namespace dovudir
