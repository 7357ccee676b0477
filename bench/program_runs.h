#pragma once
// Runs of the real program in a pseudo-terminal of 80 x 25 with
// TERM=xterm-256color, for the figures only a whole process shows.

#include <filesystem>

namespace dovudir::bench {

// Milliseconds from starting the process to the end of its first frame;
// the median of `runs` starts.
double startUpMilliseconds(const std::filesystem::path& dir, int runs);

// Peak resident size in kilobytes over a session of searches, list keys,
// the info page, the viewer and the restarts that leaving it makes.
long sessionPeakKilobytes(const std::filesystem::path& dir);

}  // namespace dovudir::bench
