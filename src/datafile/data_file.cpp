#include "datafile/data_file.h"

#include <algorithm>

#include "datafile/file_access.h"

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
    if (fd_ >= 0) {
        const FileHandle closing(fd_);  // closes the file as it goes
    }
    fd_ = -1;
}

bool DataFile::stampNow(FileStamp& stamp) const { return fd_ >= 0 && stampOf(fd_, stamp); }

std::size_t DataFile::readAt(std::uint32_t offset, unsigned char* buffer, std::size_t n) const {
    if (fd_ < 0 || offset >= kReadableEnd) return 0;
    return readAtOffset(fd_, buffer, std::min<std::size_t>(n, kReadableEnd - offset), offset);
}

}  // namespace dovudir
