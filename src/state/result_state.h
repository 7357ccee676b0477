#pragma once
// The search's working state and its results, shown by the results list.

#include <array>

#include "text/cp865.h"

namespace dovudir {

inline constexpr int kMaxResultLines = 300;

struct SearchState {
    int fromNumber = 0;
    int toNumber = 0;
    int listStampCount = 0;
};

struct ResultState {
    int foundCount = 0;   // -1 before the first search
    int listedCount = 0;  // lines including the closing line, -1 before the first search
    std::array<Text, kMaxResultLines + 2> resultLines{};   // numbered from 1
    std::array<bool, kMaxResultLines + 2> entryNormal{};   // numbered from 1; false: toned down
    int listTop = 0;
};

struct CatalogueState {
    Text lastPrinting;  // the value's last printing as text, "0" when unknown
    bool valueKnown = false;
};

}  // namespace dovudir
