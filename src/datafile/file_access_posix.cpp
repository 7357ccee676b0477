/*
 * Repeats pread until n bytes are in, since one call may return fewer.
 */
#include "datafile/file_access.h"

#include <cerrno>
#include <unistd.h>

namespace dovudir {

std::size_t readAtOffset(int fd, unsigned char* buffer, std::size_t n, std::uint64_t offset) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, buffer + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        // End of file or failure: what came before still counts.
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

}  // namespace dovudir
