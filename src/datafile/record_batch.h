#pragma once
// Many text records decoded at once: each record in a byte lane of a vector,
// so that the running key, which keeps one record's characters in order,
// moves for all of them in one step.

#include <cstddef>

namespace dovudir {

inline constexpr std::size_t kBatchRecords = 16;

// The first two characters of a batch's lines, one after the other: what a
// reader looking for the line that ends a run needs of them.
struct BatchHeads {
    unsigned char first[kBatchRecords];
    unsigned char second[kBatchRecords];
};

// Decodes kBatchRecords records lying one behind the other, 20 bytes apart,
// into as many lines of 18 characters one behind the other, each as
// decodeCharsInto decodes it, and their heads. Returns the index of the
// first record whose check byte differs from its sum, kBatchRecords when
// every one is intact; the lines of that record and those behind it are
// written all the same.
std::size_t decodeBatchInto(const unsigned char* records, char* lines, BatchHeads& heads);

// The first of a batch's lines that begins with a or b, or is the end mark
// "^F" (either case), as RunStops tells a line; kBatchRecords where none is.
std::size_t firstStopLine(const BatchHeads& heads, char a, char b);

}  // namespace dovudir
