#pragma once
// The 20-byte records of the position data file and their coding. Encoding
// sits beside decoding so that tools and tests write files the program reads.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

inline constexpr std::size_t kRecordSize = 20;
inline constexpr std::size_t kRecordChars = 18;
inline constexpr std::size_t kLineWidth = 24;
inline constexpr unsigned char kHeaderMark = 0x82;
// The coding's two constants: a stored code d (after the running key is
// taken off) below kCodeOffset is a blank, kReservedCode is "ø", any other d
// is the character d - kCodeOffset.
inline constexpr int kCodeOffset = 71;
inline constexpr int kReservedCode = 29;
inline constexpr unsigned char kOeByte = 155;
// The lines need character 25, the printable ASCII characters and "ø".
static_assert(kReservedCode < kCodeOffset && 126 + kCodeOffset <= 255);

using Record = std::array<unsigned char, kRecordSize>;

struct DecodedRecord {
    Text chars;              // the 18 decoded characters
    int sum = 0;             // computed check sum, 0-255
    unsigned char stored = 0;  // stored check byte
    bool intact() const { return sum == stored; }
};

DecodedRecord decodeRecord(const Record& record);

// A text record as the program reads it: its 24-character line and the
// check sums that tell whether it is intact.
struct DecodedLine {
    Text line;
    int sum = 0;
    unsigned char stored = 0;
    bool intact() const { return sum == stored; }
};

DecodedLine decodeLine(const Record& record);
// The same into a line the caller keeps, which saves building a new text per
// record; returns the computed check sum.
int decodeLineInto(const Record& record, Text& line);
int decodeLineInto(const unsigned char* record, Text& line);
// The same into 24 characters of the caller's.
int decodeLineInto(const unsigned char* record, char* line24);
// The character each stored code d stands for, as told at kCodeOffset.
inline constexpr std::array<unsigned char, 256> kCharOfCode = [] {
    std::array<unsigned char, 256> chars{};
    for (int d = 0; d < 256; ++d)
        chars[static_cast<std::size_t>(d)] =
            static_cast<unsigned char>(d == kReservedCode ? kOeByte : d < kCodeOffset ? ' ' : d - kCodeOffset);
    return chars;
}();

// The 18 characters alone, in order, into the caller's; returns their check
// sum. The readers decode every record through this, so it is made for speed:
// the characters come from the table, and the key, which each character waits
// for, is worked out beside it. A code at or above kCodeOffset puts the key on
// its own byte less kCodeOffset, whatever the key was; only a blank or "ø"
// adds to it. The key is the start key plus every character, modulo 256, so
// its last value less the start key is their sum.
inline int decodeCharsInto(const unsigned char* record, char* chars18) {
    const unsigned start = record[0];
    unsigned key = start;
#pragma GCC unroll 18
    for (std::size_t i = 0; i < kRecordChars; ++i) {
        const unsigned byte = record[i + 1];
        const unsigned d = (byte - key) & 0xFF;
        chars18[i] = static_cast<char>(kCharOfCode[d]);
        if (d == kReservedCode) [[unlikely]]
            key = (key + kOeByte) & 0xFF;
        else
            key = (d >= kCodeOffset ? byte - kCodeOffset : key + ' ') & 0xFF;
    }
    return static_cast<int>((key - start) & 0xFF);
}

// The 24-character line of 18 decoded characters (see layOutLine), into a
// line the caller keeps.
void layOutInto(const char* chars18, Text& line);

// The 24-character line of 18 characters: 1-8, two blanks, 9-12, four
// blanks, 13-18.
Text layOutLine(std::string_view chars18);

// True when the character can be coded in a text record: every code up to
// 255 - kCodeOffset, which is every code decoding can yield ("ø" and the
// blank lie in that range too).
bool isCodable(unsigned char c);

// Codes 18 characters (shorter input is padded with blanks) with the given
// start key; nullopt when a character cannot be coded.
std::optional<Record> encodeChars(std::string_view chars18, unsigned char startKey);

// Codes a 24-character line; nullopt when columns 9-10 or 15-18 are not
// blank or a character cannot be coded. Shorter lines are padded.
std::optional<Record> encodeLine(std::string_view line24, unsigned char startKey);

// The start key the tools give the record at a byte offset: derived from its
// place, never the header mark.
unsigned char startKeyFor(std::uint32_t offset);

// A block header record for a value name of 1 to 18 bytes (a longer name is
// cut to 18); the bytes behind the name are zero.
Record encodeHeader(std::string_view valueName);

// True when a record reads as a block header: the header mark and a name
// length of 1 to 18. Only tools that walk the whole file need this; the
// program finds headers by name (locateValueBlock).
bool isHeaderRecord(const Record& record);
// The name of a header record.
Text headerName(const Record& record);

}  // namespace dovudir
