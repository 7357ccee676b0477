#pragma once
// What the file system says about the data file, to tell whether what was
// read of it still holds.

#include <chrono>
#include <cstdint>

namespace dovudir {

// The file's identity (its volume and its number there), size and times;
// all 0 while unknown. A time is to the nanosecond where the system keeps
// one, else to the second: the settling time then still tells every later
// write apart.
struct FileStamp {
    std::uint64_t volume = 0, index = 0, size = 0;
    std::int64_t modifiedNs = 0;  // since 1970
    std::int64_t changedNs = 0;   // the last change to the file or its attributes, since 1970
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the open file fd; false when the system cannot say.
bool stampOf(int fd, FileStamp& stamp);

// The same file with the same contents, as far as its identity, size and
// times show.
inline bool sameStamp(const FileStamp& a, const FileStamp& b) { return a == b; }

// Whether a stamp taken at takenAt tells every later write apart. Times on
// disk move in coarse steps, so a file written shortly before its stamp was
// taken can be written again with the same size and the same times.
bool stampSettled(const FileStamp& stamp, std::chrono::system_clock::time_point takenAt);

}  // namespace dovudir
