// dovudir_bench: measures the program on the demonstration data and prints
// every figure beside its goal. Timings are the fastest of nine
// repetitions; the byte counts do not depend on the machine.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_data.h"
#include "console/key_decoder.h"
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
    const double dataToolSearch = dataToolSearchMicroseconds(demoDataFile(), kLargestValue, 9);

    const double x1 = time(runs::growth(1));
    std::printf("\nfull-range search of the block x1, x16, x64: %.0f, %.0f, %.0f us\n", x1, time(runs::growth(16)),
                time(runs::growth(64)));
    std::printf("full-range search of 4o: %zu records decoded (%zu of the block, %zu of the frame section); "
                "%.0f us, again %.0f us; bare decode of the block %.0f us, of all of them %.0f us\n",
                counts.fullRangeSearch, counts.block, counts.fullRangeSearch - counts.block, time(runs::fullSearch),
                time(runs::fullSearchAgain), time(runs::fullDecode), time(runs::fullDecodeAll));
    std::printf("dovudir-data search of the same, every hit printed: %.0f us process CPU time\n", dataToolSearch);
    std::printf("start-up to the first frame %.2f ms, dovudir --version %.2f ms, each after a pause of %d ms "
                "(to /dev/null %.2f ms after the pause, %.2f ms back to back)\n",
                startUp, versionRun, KeyDecoder::kEscapeWaitMs, versionToNull, versionBackToBack);
    std::printf("search of the first-run form: %zu frames, %zu bytes, %zu cells changed\n", costs.searchFrames,
                costs.searchBytes, costs.searchChangedCells);

    auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    const std::vector<Row> rows = {
        {"full-range search of 4o (single, no criterion)", "time / bare decode of its records",
         ratio(time(runs::fullSearch), time(runs::fullDecodeAll)), 2, ""},
        {"the same search again, the file unchanged", "time / bare decode of its records",
         ratio(time(runs::fullSearchAgain), time(runs::fullDecodeAll)), 1, ""},
        {"pair search of the first-run form", "time / bare decode of its records",
         ratio(time(runs::pairSearch), time(runs::pairDecode)), 1.5, ""},
        {"viewer's load of the last 4o printing", "time / bare decode of its records",
         ratio(time(runs::viewerLoad), time(runs::viewerDecode)), 1.2, ""},
        {"dovudir-data search, full range, hits printed", "process CPU / in-process search",
         ratio(dataToolSearch, time(runs::fullSearch)), 2, ""},
        {"growth: the block x16 against x1", "time x16 / time x1", ratio(time(runs::growth(16)), x1), 16, ""},
        {"growth: the block x64 against x1", "time x64 / time x1", ratio(time(runs::growth(64)), x1), 64, ""},
        {"an arrow key on the form", "bytes written", static_cast<double>(costs.arrowKey), 40, ""},
        {"a typed character (one cell changes)", "bytes written", static_cast<double>(costs.typedCharacter), 48, ""},
        {"a whole search of the first-run form", "bytes / changed cells, all frames",
         static_cast<double>(costs.searchBytes) / static_cast<double>(costs.searchChangedCells), 4, ""},
        {"a full repaint of the form, 256 colours", "bytes written", static_cast<double>(costs.fullRepaint), 4000, ""},
        {"start-up to the first frame", "time / dovudir --version, median 21", ratio(startUp, versionRun), 1.3, ""},
        {"a whole session's peak memory", "peak resident size, MB", static_cast<double>(peakKb) / 1024.0, 3, ""},
    };
    printTable(rows);
    return 0;
}
