/*
 * Repeats ReadFile until n bytes are in or a call fails or brings nothing, each call naming its
 * offset in an OVERLAPPED.
 */
#include "datafile/file_access.h"

#include <windows.h>

#include <io.h>

#include <algorithm>

namespace dovudir {

std::size_t readAtOffset(int fd, unsigned char* buffer, std::size_t n, std::uint64_t offset) {
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    std::size_t got = 0;
    while (got < n) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>((offset + got) & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>((offset + got) >> 32);
        DWORD read = 0;
        // ReadFile counts in 32 bits, so a larger request goes in pieces of at most 1 GiB.
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(n - got, 1u << 30));
        if (!ReadFile(handle, buffer + got, asked, &read, &at) || read == 0) break;
        got += read;
    }
    return got;
}

}  // namespace dovudir
