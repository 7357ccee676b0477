#pragma once
// Runs of the real program in a pseudo-terminal of 80 x 25 with
// TERM=xterm-256color, for the figures only a whole process shows.

#include <cstddef>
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

// Process CPU times (user and system, microseconds, each the fastest of
// `runs` taken in turn): `dovudir-data search` over the full range of
// `value` with every hit printed to /dev/null, `dovudir-data --version`,
// and the same search and `grep` printing the same lines from a file that
// holds exactly them, both into a file under workDir.
struct DataToolFigures {
    double search = 0;
    double version = 0;
    double searchToFile = 0;
    double grepToFile = 0;
    std::size_t lines = 0;  // what each printed
};
DataToolFigures dataToolFigures(const std::filesystem::path& dataFile, std::string_view value,
                                const std::filesystem::path& workDir, int runs);

// The real program in a pseudo-terminal, on the form its settings file in
// dir holds: the process CPU time (microseconds) of Return, to the list's
// last frame, and of an arrow key, and Return's page faults; the run whose
// Return less its arrow key was shortest of `runs`.
struct ReturnFigures {
    double returnKey = 0;
    double arrowKey = 0;
    long returnFaults = 0;
};
ReturnFigures returnInPty(const std::filesystem::path& dir, int runs);
// The one whose Return less its arrow key is shorter.
ReturnFigures fastestOf(const ReturnFigures& a, const ReturnFigures& b);

// Peak resident size in kilobytes over a session of searches, list keys,
// the info page, the viewer and the restarts that leaving it makes.
long sessionPeakKilobytes(const std::filesystem::path& dir);

}  // namespace dovudir::bench
