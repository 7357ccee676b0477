#pragma once
// What the file system says about the data file, to tell whether what was
// read of it still holds.

#include <chrono>
#include <sys/stat.h>

namespace dovudir {

// The same file with the same contents, as far as its identity, size and
// times show.
bool sameStamp(const struct stat& a, const struct stat& b);

// Whether a stamp taken at takenAt tells every later write apart. Times on
// disk move in coarse steps, so a file written shortly before its stamp was
// taken can be written again with the same size and the same times.
bool stampSettled(const struct stat& stamp, std::chrono::system_clock::time_point takenAt);

}  // namespace dovudir
