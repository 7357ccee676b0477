#pragma once
// Runs of the real program in a pseudo-terminal of 80 x 25 with
// TERM=xterm-256color, for the figures only a whole process shows.

#include <filesystem>
#include <string_view>

namespace dovudir::bench {

// Milliseconds from starting the process to the end of its first frame;
// the median of `runs` starts.
double startUpMilliseconds(const std::filesystem::path& dir, int runs);

// Milliseconds from starting `dovudir --version` to its end (its output
// read and its exit reaped); the median of `runs` starts: what any start of
// the program costs at the least. Each is started as startUpMilliseconds
// starts the program, in a pseudo-terminal of its own, after a pause of
// pauseMs as each timed start comes after the Esc wait of the one before it.
double versionRunMilliseconds(const std::filesystem::path& dir, int runs, int pauseMs);

// The same with its output to /dev/null through a plain posix_spawn, each
// start after pauseMs (0: back to back).
double versionToNullMilliseconds(const std::filesystem::path& dir, int runs, int pauseMs);

// The process CPU time (user and system, microseconds) of `dovudir-data
// search` over the full range of `value` with every hit printed to
// /dev/null; the fastest of `runs`.
double dataToolSearchMicroseconds(const std::filesystem::path& dataFile, std::string_view value, int runs);

// Peak resident size in kilobytes over a session of searches, list keys,
// the info page, the viewer and the restarts that leaving it makes.
long sessionPeakKilobytes(const std::filesystem::path& dir);

}  // namespace dovudir::bench
