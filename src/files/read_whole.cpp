// Reading a whole file with a bound, the same on every system: only readSome
// and lastReadFailure are the system's own.
#include "files/open_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace dovudir {

namespace {

template <typename Buffer>
FileRead readInto(const FileHandle& file, std::size_t bound, Buffer& bytes) {
    // One byte more than the bound tells a file of bound bytes from a longer one.
    const std::size_t most = bound < SIZE_MAX ? bound + 1 : bound;
    constexpr std::size_t kFirstRead = 64 * 1024;
    const std::optional<std::uint64_t> size = fileSize(file);
    bytes.resize(size && *size < most ? static_cast<std::size_t>(*size) + 1 : std::min(most, kFirstRead));
    std::size_t got = 0;
    FileRead read;
    for (;;) {
        if (got == bytes.size()) {
            if (got == most) break;
            bytes.resize(std::min(most, std::max(got * 2, kFirstRead)));
        }
        const std::optional<std::size_t> n =
            readSome(file, reinterpret_cast<unsigned char*>(bytes.data()) + got, bytes.size() - got);
        if (!n) {
            read.failure = lastReadFailure();
            break;
        }
        if (*n == 0) break;
        got += *n;
    }
    read.beyondBound = got > bound;
    bytes.resize(std::min(got, bound));
    return read;
}

}  // namespace

FileRead readWhole(const FileHandle& file, std::size_t bound, std::string& bytes) { return readInto(file, bound, bytes); }

FileRead readWhole(const FileHandle& file, std::size_t bound, std::vector<unsigned char>& bytes) {
    return readInto(file, bound, bytes);
}

bool holdsExactly(const FileHandle& file, std::string_view bytes) {
    // Read through a buffer of its own: a look at a file leaves the heap as it found it.
    unsigned char buffer[4096];
    std::size_t matched = 0;
    for (;;) {
        const std::optional<std::size_t> n = readSome(file, buffer, sizeof buffer);
        if (!n) return false;
        if (*n == 0) return matched == bytes.size();
        if (*n > bytes.size() - matched || std::memcmp(buffer, bytes.data() + matched, *n) != 0) return false;
        matched += *n;
    }
}

}  // namespace dovudir
