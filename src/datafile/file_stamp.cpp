#include "datafile/file_stamp.h"

namespace dovudir {

namespace {

// Wider than the coarsest step of the times of any file system in use.
constexpr std::chrono::seconds kSettlingTime{3};

}  // namespace

bool stampSettled(const FileStamp& stamp, std::chrono::system_clock::time_point takenAt) {
    // The change time, as no one can set it back: every write moves it on.
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::nanoseconds(stamp.changedNs)));
    return changed + kSettlingTime < takenAt;
}

}  // namespace dovudir
