#pragma once
// What names a data file's content whatever its name or date: its size and
// the CRC-32 of its bytes (the checksum of zip and gzip, so that any of
// their tools can confirm it).

#include <cstdint>
#include <optional>
#include <string>

namespace dovudir {

struct FileChecksum {
    std::uintmax_t size = 0;
    std::uint32_t crc32 = 0;
};

// Read in pieces, never whole; nullopt when the file cannot be read.
std::optional<FileChecksum> checksumOf(const std::string& path);

}  // namespace dovudir
