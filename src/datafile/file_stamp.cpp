#include "datafile/file_stamp.h"

#include <cstdint>

namespace dovudir {

namespace {

// Wider than the coarsest step of the times of any file system in use.
constexpr std::chrono::seconds kSettlingTime{3};

// A file time to the nanosecond where the system keeps one, else to the
// second: the settling time then still tells every later write apart.
struct FileTime {
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    bool operator==(const FileTime&) const = default;
};

FileTime modified(const struct stat& stamp) {
#if DOVUDIR_HAVE_STAT_MTIM
    return {stamp.st_mtim.tv_sec, stamp.st_mtim.tv_nsec};
#elif DOVUDIR_HAVE_STAT_MTIMESPEC
    return {stamp.st_mtimespec.tv_sec, stamp.st_mtimespec.tv_nsec};
#else
    return {stamp.st_mtime, 0};
#endif
}

FileTime changed(const struct stat& stamp) {
#if DOVUDIR_HAVE_STAT_MTIM
    return {stamp.st_ctim.tv_sec, stamp.st_ctim.tv_nsec};
#elif DOVUDIR_HAVE_STAT_MTIMESPEC
    return {stamp.st_ctimespec.tv_sec, stamp.st_ctimespec.tv_nsec};
#else
    return {stamp.st_ctime, 0};
#endif
}

}  // namespace

bool sameStamp(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && modified(a) == modified(b) &&
           changed(a) == changed(b);
}

bool stampSettled(const struct stat& stamp, std::chrono::system_clock::time_point takenAt) {
    // The change time, as no one can set it back: every write moves it on.
    const FileTime time = changed(stamp);
    const auto at = std::chrono::system_clock::from_time_t(static_cast<std::time_t>(time.seconds)) +
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(
                        std::chrono::nanoseconds(time.nanoseconds));
    return at + kSettlingTime < takenAt;
}

}  // namespace dovudir
