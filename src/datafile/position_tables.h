#pragma once
// The picture of one printing, position by position: 1-100 sheet A,
// 101-200 sheet B, 201-240 special positions, 0 a sink nothing reads.

#include <array>

#include "datafile/field_text.h"

namespace dovudir {

inline constexpr int kSheetPositions = 100;
inline constexpr int kLastSheetPosition = 2 * kSheetPositions;  // the last of sheet B
inline constexpr int kLastPosition = 240;                       // the last special position
inline constexpr int kPositionCount = kLastPosition + 1;

struct OvalEntry {
    FieldText om;           // oval type; "?" unknown; two states joined by "/"
    FieldText of;           // OF code; "ny" new; two states joined by "/"
    FieldText omAlt;        // second state of om, split off by the search
    FieldText ofAlt;        // second state of of, split off by the search
    FieldText ovalUnknown;  // "?" or ""
};

struct FrameEntry {
    FieldText orientation;   // "" or " " upright, "\x19" inverted, "T", "U"
    FieldText rm;            // frame type; on special positions the position's label
    FieldText rf;            // six characters as they stand
    FieldText frameMark;     // the mark character as written
    FieldText frameUnknown;  // "?" or ""
};

using OvalTable = std::array<OvalEntry, kPositionCount>;
using FrameTable = std::array<FrameEntry, kPositionCount>;

}  // namespace dovudir
