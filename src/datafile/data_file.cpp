#include "datafile/data_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dovudir {

FileOutcome DataFile::open(const std::filesystem::path& path, Mode mode) {
    close();
    OpenedFile opened = openRegularFile(path, mode == Mode::readOnly ? FileAccess::read : FileAccess::readWrite);
    if (!opened) return {opened.failure};
    open(std::move(opened.file));
    return {};
}

void DataFile::open(FileHandle file) {
    close();
    fd_ = file.release();
}

void DataFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool DataFile::statNow(struct stat& info) const { return fd_ >= 0 && ::fstat(fd_, &info) == 0; }

std::size_t DataFile::readAt(std::uint32_t offset, unsigned char* buffer, std::size_t n) const {
    if (fd_ < 0 || offset >= kReadableEnd) return 0;
    n = std::min<std::size_t>(n, kReadableEnd - offset);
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
