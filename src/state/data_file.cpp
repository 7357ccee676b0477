#include "state/data_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace dovudir {

bool DataFile::open(const std::filesystem::path& path, Mode mode) {
    close();
    int flags = (mode == Mode::readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    fd_ = ::open(path.c_str(), flags);
    reads_ = 0;
    return fd_ >= 0;
}

void DataFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::size_t DataFile::readAt(std::uint32_t offset, unsigned char* buffer, std::size_t n) const {
    if (fd_ < 0) return 0;
    ++reads_;
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd_, buffer + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    return got;
}

}  // namespace dovudir
