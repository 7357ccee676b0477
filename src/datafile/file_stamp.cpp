#include "datafile/file_stamp.h"

namespace dovudir {

namespace {

// Wider than the coarsest step of the times of any file system in use.
constexpr std::chrono::seconds kSettlingTime{3};

}  // namespace

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

bool stampSettled(const struct stat& stamp, std::chrono::system_clock::time_point takenAt) {
    // The change time, as no one can set it back: every write moves it on.
    const auto changed = std::chrono::system_clock::from_time_t(stamp.st_ctim.tv_sec) +
                         std::chrono::duration_cast<std::chrono::system_clock::duration>(
                             std::chrono::nanoseconds(stamp.st_ctim.tv_nsec));
    return changed + kSettlingTime < takenAt;
}

}  // namespace dovudir
