#pragma once
// The system's side of reading the open data file: reads at an offset.

#include <cstddef>
#include <cstdint>

namespace dovudir {

// Reads up to n bytes of the open file fd at offset, whatever other reads
// did; returns how many were read (fewer at the end of the file or at a
// failed read).
std::size_t readAtOffset(int fd, unsigned char* buffer, std::size_t n, std::uint64_t offset);

}  // namespace dovudir
