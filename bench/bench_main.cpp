// dovudir_bench: measures the program on the demonstration data and prints
// every figure beside its goal. Timings are the fastest of nine
// repetitions; the byte counts do not depend on the machine. Started with
// --fresh-run it is the helper that times one run in a new process.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_data.h"
#include "bench_session.h"
#include "console/key_decoder.h"
#include "fresh_runs.h"
#include "program_runs.h"
#include "support/frame_costs.h"
#include "support/temp_dir.h"
#include "timed_runs.h"

namespace {

using namespace dovudir;
using namespace dovudir::bench;

// Prints as usual and keeps each run's CPU time per iteration in its
// fastest repetition: on a shared machine CPU time varies less than the
// time on the clock, and the program waits for nothing while it searches.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports)
            if (run.aggregate_name == "min" || (run.run_type == Run::RT_Iteration && run.repetitions <= 1))
                fastest[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> fastest;  // microseconds
};

struct Row {
    std::string what;
    std::string measuredAs;
    double figure;
    double goal;
    std::string unit;
};

void printTable(const std::vector<Row>& rows) {
    std::printf("\n%-46s %-34s %10s %10s  %s\n", "what", "measured as", "figure", "goal", "");
    int missed = 0;
    for (const Row& row : rows) {
        const bool within = row.figure <= row.goal;
        if (!within) ++missed;
        std::printf("%-46s %-34s %10.2f %10.2f  %s\n", row.what.c_str(), row.measuredAs.c_str(), row.figure, row.goal,
                    within ? "within" : "MISSED");
    }
    std::printf("\n%d of %zu figures within their goals\n", static_cast<int>(rows.size()) - missed, rows.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && argv[1] == kFreshOption) return runFreshHelper(argv[2], argv[3]);
    // The repetitions of all runs are interleaved, so that a figure divided
    // by another is not decided by the machine being busier for one of them.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    test::TempDir work;
    const RecordCounts counts = registerTimedRuns(work.path().string());
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::map<std::string, double>& t = reporter.fastest;
    auto time = [&t](const std::string& name) {
        auto it = t.find(name);
        return it == t.end() ? 0.0 : it->second;
    };

    const test::FrameCosts costs = test::measureFrameCosts(demoDataFile());
    const test::FirstRunDirectory startDir(demoDataFile());
    const double startUp = startUpMilliseconds(startDir.path(), 21);
    // The divisor is started as the starts are, each in a pseudo-terminal of
    // its own after a pause as long as the Esc wait before each timed start;
    // timed right after them, so that both meet the same load.
    const double versionRun = versionRunMilliseconds(startDir.path(), 21, KeyDecoder::kEscapeWaitMs);
    const test::FirstRunDirectory sessionDir(demoDataFile());
    const long peakKb = sessionPeakKilobytes(sessionDir.path());

    // Not figures: the same to /dev/null, back to back and after the pause.
    const double versionBackToBack = versionToNullMilliseconds(startDir.path(), 21, 0);
    const double versionToNull = versionToNullMilliseconds(startDir.path(), 21, KeyDecoder::kEscapeWaitMs);
    const DataToolFigures tool = dataToolFigures(demoDataFile(), kLargestValue, work.path(), 21);
    const test::FirstRunDirectory fullRangeDir(demoDataFile());
    saveFullRangeForm(fullRangeDir.path());
    const std::filesystem::path demoDir = demoDataFile().parent_path();
    // Taken in turn, so that the program in the pseudo-terminal and the
    // fresh search it is divided by meet the same load.
    FreshFigure freshFull = freshRun("full", demoDir, 1);
    ReturnFigures inPty = returnInPty(fullRangeDir.path(), 1);
    for (int k = 1; k < 21; ++k) {
        freshFull = fastestOf(freshFull, freshRun("full", demoDir, 1));
        inPty = fastestOf(inPty, returnInPty(fullRangeDir.path(), 1));
    }
    const FreshFigure freshPair = freshRun("pair", demoDir, 9);
    const FreshFigure freshViewer = freshRun("viewer", demoDir, 9);

    const double x16 = time(runs::growth(16));
    std::printf("\nfull-range search of the block x1, x16, x64: %.0f, %.0f, %.0f us\n", time(runs::growth(1)), x16,
                time(runs::growth(64)));
    std::printf("full-range search of 4o: %zu records asked for (%zu of the block); warm %.0f us, again %.0f us; "
                "the scalar decode of the frame section and the block (%zu records) %.0f us\n",
                counts.fullRangeSearch, counts.block, time(runs::fullSearch), time(runs::fullSearchAgain),
                counts.scalarDecode, time(runs::fullDecode));
    auto printFresh = [](const char* what, const FreshFigure& fresh, double warm) {
        std::printf("%s in a fresh process: %.0f us (warm %.0f us), %ld to %ld page faults\n", what,
                    fresh.cpuMicroseconds, warm, fresh.fewestFaults, fresh.mostFaults);
    };
    printFresh("full-range search of 4o", freshFull, time(runs::fullSearch));
    printFresh("pair search of the first-run form", freshPair, time(runs::pairSearch));
    printFresh("viewer's load of the last 4o printing", freshViewer, time(runs::viewerLoad));
    std::printf("the program in a pseudo-terminal, the full-range form: Return %.0f us process CPU time "
                "(%ld page faults), an arrow key %.0f us\n",
                inPty.returnKey, inPty.returnFaults, inPty.arrowKey);
    std::printf("dovudir-data search of the same, %zu lines printed: %.0f us process CPU time to /dev/null, "
                "%.0f us into a file; dovudir-data --version %.0f us; grep printing the same lines into a file %.0f us\n",
                tool.lines, tool.search, tool.searchToFile, tool.version, tool.grepToFile);
    std::printf("start-up to the first frame %.2f ms, dovudir --version %.2f ms, each after a pause of %d ms "
                "(to /dev/null %.2f ms after the pause, %.2f ms back to back)\n",
                startUp, versionRun, KeyDecoder::kEscapeWaitMs, versionToNull, versionBackToBack);
    std::printf("search of the first-run form: %zu frames, %zu bytes, %zu cells changed\n", costs.searchFrames,
                costs.searchBytes, costs.searchChangedCells);

    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const std::vector<Row> rows = {
        {"full-range search of 4o, fresh process", "time / scalar decode of its records",
         ratio(freshFull.cpuMicroseconds, time(runs::fullDecode)), 2.5, ""},
        {"full-range search of 4o, warm", "time / scalar decode of its records",
         ratio(time(runs::fullSearch), time(runs::fullDecode)), 2, ""},
        {"the same search again, warm", "time / scalar decode of its records",
         ratio(time(runs::fullSearchAgain), time(runs::fullDecode)), 1, ""},
        {"pair search of the first-run form, warm", "time / scalar decode of its records",
         ratio(time(runs::pairSearch), time(runs::pairDecode)), 1.0, ""},
        {"viewer's load of the last 4o printing, warm", "time / scalar decode of its records",
         ratio(time(runs::viewerLoad), time(runs::viewerDecode)), 0.8, ""},
        {"the program in a pty: Return, full range", "CPU less an arrow's / fresh search",
         ratio(inPty.returnKey - inPty.arrowKey, freshFull.cpuMicroseconds), 1.5, ""},
        {"dovudir-data search, every hit printed", "CPU less --version's / fresh search",
         ratio(tool.search - tool.version, freshFull.cpuMicroseconds), 1.3, ""},
        {"the tool against grep, the same lines", "CPU of the tool / of grep",
         ratio(tool.searchToFile, tool.grepToFile), 1.5, ""},
        {"growth: the block x64 against x16", "time x64 / time x16", ratio(time(runs::growth(64)), x16), 4.3, ""},
        {"an arrow key on the form", "bytes written", static_cast<double>(costs.arrowKey), 26, ""},
        {"a typed character (one cell changes)", "bytes written", static_cast<double>(costs.typedCharacter), 17, ""},
        {"a whole search of the first-run form", "bytes / changed cells, all frames",
         static_cast<double>(costs.searchBytes) / static_cast<double>(costs.searchChangedCells), 2.5, ""},
        {"a full repaint of the form, 256 colours", "bytes written", static_cast<double>(costs.fullRepaint), 3050, ""},
        {"start-up to the first frame", "time / dovudir --version, median 21", ratio(startUp, versionRun), 1.3, ""},
        {"a whole session's peak memory", "peak resident size, MB", static_cast<double>(peakKb) / 1024.0, 2.7, ""},
    };
    printTable(rows);
    return 0;
}
