#pragma once
// The frame section's lines as the frame reader applies them: the fields of
// a frame position line, and the loops that go through the position lines
// that make up nearly all of the section. Kept in line in the reader, as a
// call would cost a good part of what a line costs.

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "datafile/data_file.h"
#include "datafile/loader_lines.h"
#include "datafile/loading_stop.h"
#include "datafile/position_tables.h"
#include "datafile/record_cache.h"
#include "datafile/record_reader.h"
#include "datafile/word_bits.h"
#include "text/text_helpers.h"

namespace dovudir::frame_lines {
// The frame type in columns 11-14 as the table keeps it: without trailing
// blanks, and without the accent a few types hold ("3`1" is "3h"). Those
// are spelt out into rm; the others are the record's own characters. Either
// way four characters may be read from where the type starts.
inline std::string_view frameTypeOf(const char* chars, std::array<char, 4>& rm) {
    const auto word = static_cast<std::uint32_t>(charsAsWord<4>(chars + 8));
    const std::size_t n = static_cast<std::size_t>(std::bit_width(bytesOtherThan(word, ' ')) + 7) / 8;
    const std::size_t at = firstZeroByte(bytesOtherThan(word, kGraveAccent));
    if (at + 1 >= n) return std::string_view(chars + 8, n);
    rm.fill(' ');
    if (n == 3 && chars[8] == '3' && chars[10] == '1') {
        rm[0] = '3';
        rm[1] = 'h';
        return std::string_view(rm.data(), 2);
    }
    for (std::size_t i = 0, k = 0; i < n; ++i)
        if (i != at) rm[k++] = chars[8 + i];
    return std::string_view(rm.data(), n - 1);
}

// numberOf of a setting's name, with the whole numbers most names are read
// in line.
inline double settingNumber(std::string_view name) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    long long whole = 0;
    while (i < name.size() && i < 15 && isDigit(name[i])) whole = whole * 10 + (name[i++] - '0');
    if (i == 0) return numberOf(name);
    if (i < name.size()) {
        const char next = name[i];
        if (isDigit(next) || next == '.' || next == 'E' || next == 'e' || next == 'D' || next == 'd') return numberOf(name);
    }
    return static_cast<double>(whole);
}

// The table entry a frame position line names. With one sheet the code is
// the position number alone, on sheet A; with two, "A 12" or "B 12", any
// other code names the sink.
template <int kSheets>
inline int frameIndexOf(const char* chars) {
    if constexpr (kSheets == 1) {
        return fieldNumber<3>(chars);
    } else {
        if (chars[0] != 'A' && chars[0] != 'B') return 0;
        return (chars[0] == 'B' ? kSheetPositions : 0) + fieldNumber<3>(chars + 1);
    }
}

// Sheet positions an "X0" emptied whose entries are not emptied yet (see
// FrameReader::unemptied_).
using Unemptied = std::array<bool, (kLastSheetPosition + 8) / 8 * 8>;  // read eight at a time

// A frame position line, from its record's characters, into the table
// starting at table. Kept in the loop that reads them, as a call would cost
// a good part of what a line costs.
template <int kSheets>
[[gnu::always_inline]] inline void framePositionLine(FrameEntry* table, Unemptied& unemptied, const char* chars) {
    // Unsigned, so that a negative number is out of range too.
    const auto index = static_cast<unsigned>(frameIndexOf<kSheets>(chars));
    if (index > kLastPosition) return;
    const char mark = chars[7];
    FrameEntry& entry = table[index];
    entry.frameUnknown.assignFirst<1>("?", isUnknownMark(mark) ? 1 : 0);
    if (index - 1 >= kLastSheetPosition) return;
    std::array<char, 4> spelt;
    const std::string_view rm = frameTypeOf(chars, spelt);
    const char combine = chars[5];
    if (combine == '<' || combine == '>') {
        // The only field a line builds on: the one an "X0" must have emptied first.
        if (unemptied[index]) entry.rm.clear();
        combineInto(combine, entry.rm, rm);
    } else {
        entry.rm.assignFirst<4>(rm.data(), rm.size());
    }
    entry.orientation.assign(chars[6]);
    entry.rf.assignFirst<6>(chars + 12, 6);
    entry.frameMark.assign(mark);
    // Every field is set.
    unemptied[index] = false;
}

inline void framePositionLine(FrameTable& frames, Unemptied& unemptied, int sheetCount, const char* chars) {
    if (sheetCount == 1) framePositionLine<1>(frames.data(), unemptied, chars);
    else framePositionLine<2>(frames.data(), unemptied, chars);
}

constexpr bool isFramePositionStart(char c) { return c == ' ' || c == 'A' || c == 'B' || (c >= '0' && c <= '9'); }

// The section's lines the loop applies or passes.
inline constexpr RunLines kFrameRunLines = [] {
    RunLines lines;
    for (std::size_t c = 0; c < lines.continues.size(); ++c) lines.continues[c] = isFramePositionStart(static_cast<char>(c));
    return lines;
}();

// Applies the position lines from readPos on, and returns the characters of
// the first other line, null where the file ends first; with kSheets 0,
// outside a setting, they are passed. readPos follows each run and stands at
// that line, so that a damaged record leaves it there. These are nearly all
// of the section: the loop keeps to what it needs.
template <int kSheets>
inline const char* applyFramePositionLines(const DataFile& file, RecordCache& cache, int& ioErrorFlag,
                                           std::uint32_t& readPos, FrameTable& frames, Unemptied& unemptied,
                                           const volatile std::sig_atomic_t* stopSignal) {
    FrameEntry* const table = frames.data();
    RecordLines lines(file, cache, ioErrorFlag, readPos, kFrameRunLines);
    for (StopLooks looks(stopSignal);;) {
        readPos = lines.at();
        const RecordLines::Run run = lines.next();
        for (std::size_t k = 0; k < run.count; ++k) {
            const char* chars = run.line(k);
            if (!kFrameRunLines.continues[static_cast<unsigned char>(chars[0])]) {
                readPos += static_cast<std::uint32_t>(k * kRecordSize);
                return chars;
            }
            if constexpr (kSheets > 0) framePositionLine<kSheets>(table, unemptied, chars);
        }
        if (run.count == 0) return nullptr;
        looks.linesRead(static_cast<unsigned>(run.count));
    }
}

}  // namespace dovudir::frame_lines
