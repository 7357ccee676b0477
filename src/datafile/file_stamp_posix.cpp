#include "datafile/file_stamp.h"

#include <sys/stat.h>

namespace dovudir {

namespace {

constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;

std::int64_t modifiedNs(const struct stat& info) {
#if DOVUDIR_HAVE_STAT_MTIM
    return std::int64_t{info.st_mtim.tv_sec} * kNanosecondsPerSecond + info.st_mtim.tv_nsec;
#elif DOVUDIR_HAVE_STAT_MTIMESPEC
    return std::int64_t{info.st_mtimespec.tv_sec} * kNanosecondsPerSecond + info.st_mtimespec.tv_nsec;
#else
    return std::int64_t{info.st_mtime} * kNanosecondsPerSecond;
#endif
}

std::int64_t changedNs(const struct stat& info) {
#if DOVUDIR_HAVE_STAT_MTIM
    return std::int64_t{info.st_ctim.tv_sec} * kNanosecondsPerSecond + info.st_ctim.tv_nsec;
#elif DOVUDIR_HAVE_STAT_MTIMESPEC
    return std::int64_t{info.st_ctimespec.tv_sec} * kNanosecondsPerSecond + info.st_ctimespec.tv_nsec;
#else
    return std::int64_t{info.st_ctime} * kNanosecondsPerSecond;
#endif
}

}  // namespace

bool stampOf(int fd, FileStamp& stamp) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    stamp.volume = static_cast<std::uint64_t>(info.st_dev);
    stamp.index = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::uint64_t>(info.st_size);
    stamp.modifiedNs = modifiedNs(info);
    stamp.changedNs = changedNs(info);
    return true;
}

}  // namespace dovudir
