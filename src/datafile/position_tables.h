#pragma once
// The picture of one printing, position by position: 1-100 sheet A,
// 101-200 sheet B, 201-240 special positions, 0 a sink nothing reads.

#include <array>

#include "text/cp865.h"

namespace dovudir {

inline constexpr int kSheetPositions = 100;
inline constexpr int kLastSheetPosition = 2 * kSheetPositions;  // the last of sheet B
inline constexpr int kLastPosition = 240;                       // the last special position
inline constexpr int kPositionCount = kLastPosition + 1;

struct OvalEntry {
    Text om;           // oval type; "?" unknown; two states joined by "/"
    Text of;           // OF code; "ny" new; two states joined by "/"
    Text omAlt;        // second state of om, split off by the search
    Text ofAlt;        // second state of of, split off by the search
    Text ovalUnknown;  // "?" or ""
};

struct FrameEntry {
    Text orientation;   // "" or " " upright, "\x19" inverted, "T", "U"
    Text rm;            // frame type; on special positions the position's label
    Text rf;            // six characters as they stand
    Text frameMark;     // the mark character as written
    Text frameUnknown;  // "?" or ""
};

using OvalTable = std::array<OvalEntry, kPositionCount>;
using FrameTable = std::array<FrameEntry, kPositionCount>;

}  // namespace dovudir
