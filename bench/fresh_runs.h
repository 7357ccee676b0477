#pragma once
// Timed runs in a process of their own, started afresh for each: what the
// first search after start-up costs, page faults included, where the
// benchmark loop's heap is warm.

#include <filesystem>
#include <string_view>

namespace dovudir::bench {

inline constexpr std::string_view kFreshOption = "--fresh-run";

struct FreshFigure {
    double cpuMicroseconds = 0;  // the fastest run's
    long fewestFaults = 0;       // minor page faults during the run
    long mostFaults = 0;
};

// The faster of two, with the fault counts of both.
FreshFigure fastestOf(const FreshFigure& a, const FreshFigure& b);

// Starts this program again `runs` times with kFreshOption, each doing
// the named run (see kFreshRuns) once on the data in dir.
FreshFigure freshRun(std::string_view name, const std::filesystem::path& dir, int runs);

// The helper's side: sets up a session, times the run and prints its
// process CPU time and page faults; the exit status of the helper.
int runFreshHelper(std::string_view name, const std::filesystem::path& dir);

}  // namespace dovudir::bench
