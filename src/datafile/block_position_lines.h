#pragma once
// A block's position lines as the printing loader applies them: nearly
// every line of a block, so the common one, a sheet position with no
// combine mark and no mark that spells out a text, is applied by its fixed
// fields (columns 11-14 and 19-24 copied as they stand, a length beside
// each); the rest take the general rule.

#include <cstdint>
#include <string_view>

#include "datafile/loader_lines.h"
#include "datafile/loader_state.h"
#include "datafile/position_tables.h"
#include "datafile/word_bits.h"
#include "text/cp865.h"

namespace dovudir::block_lines {

inline constexpr int kMaxSpecials = 40;

inline bool isSpecialCode(char first) { return first == '+' || first == '.'; }

// The table entry a position line names: special positions are counted (Z1
// to Z40, 201 on), one-sheet printings give the number alone, on sheet A; C
// and D lines name no position and go to entry 0.
inline int positionIndex(LoaderState& loader, RecordChars line) {
    if (isSpecialCode(line.column(1))) {
        if (loader.specialCount < kMaxSpecials) ++loader.specialCount;
        return kLastSheetPosition + loader.specialCount;
    }
    if (loader.sheetCount == 1) return fieldNumber<3>(line.chars);
    return positionIndexOfCode(line);
}

// Any line, by the general rule, into the entry at index.
void generalPositionLine(LoaderState& loader, OvalTable& ovals, FrameTable& frames, RecordChars line, int index);

// The common line itself, read where it lies: a sheet position named "A" or
// "B" and a number up to 100, on a printing of two sheets, with no combine
// mark and no mark that spells out a text. Applies it and returns true;
// otherwise it returns false having changed nothing, and the line takes
// positionLine. A "/" in its texts is told through slashSeen, where
// kLookForSlash: a run of lines that holds none anywhere need not look.
template <bool kLookForSlash>
[[gnu::always_inline]] inline bool commonSheetLine(OvalTable& ovals, bool& slashSeen, const char* chars) {
    const unsigned sheet = static_cast<unsigned>(static_cast<unsigned char>(chars[0])) - unsigned{'A'};
    if (sheet > 1) return false;
    const int number = fieldNumber<3>(chars + 1);
    if (static_cast<unsigned>(number) > unsigned{kSheetPositions}) return false;
    const char combine = chars[5];
    const char mark = chars[7];
    if (combine == '<' || combine == '>') return false;
    // Columns 11-14 and 19-22, and columns 13-14 and 19-24: both fields in two words.
    const std::uint64_t front = charsAsWord<8>(chars + 8);
    const std::uint64_t back = charsAsWord<8>(chars + 10);
    const std::size_t omSize = lengthBeforeBlanksOf<4>(front & 0xFFFF'FFFFu);
    const std::size_t ofSize = lengthBeforeBlanksOf<6>(back >> 16);
    const bool unknown = isUnknownMark(mark);
    if ((mark == 'n' && ofSize == 0) || (unknown && (omSize | ofSize) == 0)) return false;
    if constexpr (kLookForSlash) slashSeen |= wordHoldsByte(front, '/') || wordHoldsByte(back, '/');
    OvalEntry& oval = ovals[sheet * kSheetPositions + static_cast<unsigned>(number)];
    oval.ovalUnknown.assignFirst<1>("?", unknown ? 1 : 0);
    oval.om.assignFirst<4>(chars + 8, omSize);
    oval.of.assignFirst<6>(chars + 12, ofSize);
    return true;
}

// A line into the entry at index (0 to kLastPosition).
[[gnu::always_inline]] inline void positionLine(LoaderState& loader, OvalTable& ovals, FrameTable& frames,
                                                RecordChars line, int index) {
    const char combine = line.column(6);
    const char mark = line.column(8);
    const std::size_t omSize = lengthBeforeBlanks<4>(line.chars + 8);
    const std::size_t ofSize = lengthBeforeBlanks<6>(line.chars + 12);
    const bool unknown = isUnknownMark(mark);
    // The texts a mark puts in an empty field, a combine mark and special
    // positions take the general rule.
    if (index > kLastSheetPosition || combine == '<' || combine == '>' || (mark == 'n' && ofSize == 0) ||
        (unknown && omSize == 0 && ofSize == 0)) [[unlikely]] {
        generalPositionLine(loader, ovals, frames, line, index);
        return;
    }
    if (line.holdsSlash()) {
        loader.ovalsToTidy = true;
        loader.ovalsMayHoldSlash = true;
        loader.ovalsMayBeUntidy = true;
    }
    OvalEntry& oval = ovals[static_cast<std::size_t>(index)];
    oval.ovalUnknown.assignFirst<1>("?", unknown ? 1 : 0);
    oval.om.assignFirst<4>(line.chars + 8, omSize);
    oval.of.assignFirst<6>(line.chars + 12, ofSize);
}

}  // namespace dovudir::block_lines
