#pragma once
// Many text records decoded at once: each record in a byte lane of a vector,
// so that the running key, which keeps one record's characters in order,
// moves for all of them in one step.

#include <cstddef>

namespace dovudir {

inline constexpr std::size_t kBatchRecords = 16;

// Decodes kBatchRecords records lying one behind the other, 20 bytes apart,
// into as many lines of 18 characters one behind the other, each as
// decodeCharsInto decodes it. Returns the index of the first record whose
// check byte differs from its sum, kBatchRecords when every one is intact;
// the lines of that record and those behind it are written all the same.
std::size_t decodeBatchInto(const unsigned char* records, char* lines);

}  // namespace dovudir
