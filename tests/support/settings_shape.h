#pragma once
// The shape of a settings line as the program writes it, for checks that
// read back what it wrote.

#include <string_view>

namespace dovudir::test {

// 18 quoted items free of quotation marks, a whole number, CR LF, nothing more.
inline bool isWrittenSettingsLine(std::string_view line) {
    for (int item = 0; item < 18; ++item) {
        if (line.empty() || line.front() != '"') return false;
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos || close + 1 >= line.size() || line[close + 1] != ',') return false;
        line.remove_prefix(close + 2);
    }
    if (!line.empty() && line.front() == '-') line.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    return digits > 0 && line.substr(digits) == "\r\n";
}

}  // namespace dovudir::test
