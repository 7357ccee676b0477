/*
 * Sums a file in pieces of at most 64 KiB, so memory use does not grow with the file; a read that
 * fails midway gives nullopt, not a partial sum.
 */
#include "file_checksum.h"

#include <array>

#include "files/open_file.h"
#include "files/utf8_path.h"

namespace dovudir {

namespace {

// The reflected polynomial of CRC-32 (IEEE 802.3), one entry per byte.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // For n = 0x80 seven shifts leave 1, and the eighth gives 0xEDB88320.
        for (int bit = 0; bit < 8; ++bit) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

}  // namespace

std::optional<FileChecksum> checksumOf(const std::string& path) {
    const OpenedFile opened = openRegularFile(pathFromUtf8(path), FileAccess::read);
    if (!opened) return std::nullopt;
    FileChecksum sum;
    // CRC-32 starts from all ones and is inverted at the end, so an empty file gives 0.
    std::uint32_t crc = 0xFFFFFFFFu;
    std::array<unsigned char, 64 * 1024> piece{};
    for (;;) {
        const std::optional<std::size_t> got = readSome(opened.file, piece.data(), piece.size());
        if (!got) return std::nullopt;
        if (*got == 0) break;
        for (std::size_t i = 0; i < *got; ++i) crc = kCrcTable[(crc ^ piece[i]) & 0xFFu] ^ (crc >> 8);
        sum.size += *got;
    }
    sum.crc32 = crc ^ 0xFFFFFFFFu;
    return sum;
}

}  // namespace dovudir
