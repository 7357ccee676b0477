#include "timed_runs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench_data.h"
#include "bench_session.h"
#include "datafile/value_pass.h"
#include "scalar_decode.h"

namespace dovudir::bench {

namespace {

// Nine repetitions of each run, reported by their fastest one as well: a
// busy machine only ever adds time, so the fastest repetition is the one it
// disturbed least.
void repeated(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(9)->ReportAggregatesOnly(true);
    run->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    });
}

// Each iteration starts from a new session, as the first search after
// start-up does; only the action is timed. The process's heap is warm.
void timeAction(benchmark::State& bench, const std::filesystem::path& dir, FormFiller fill, Action act) {
    for (auto _ : bench) {
        bench.PauseTiming();
        auto session = std::make_unique<Session>(dir);
        fill(*session);
        bench.ResumeTiming();
        act(*session);
        benchmark::DoNotOptimize(session->state.results.foundCount);
        bench.PauseTiming();
        session.reset();
        bench.ResumeTiming();
    }
}

// The same search a second time in the session, the file unchanged; only
// the second one is timed.
void timeRepeatedSearch(benchmark::State& bench, const std::filesystem::path& dir) {
    for (auto _ : bench) {
        bench.PauseTiming();
        auto session = std::make_unique<Session>(dir);
        fullRangeFormSearched(*session);
        bench.ResumeTiming();
        search(*session);
        benchmark::DoNotOptimize(session->state.results.foundCount);
        bench.PauseTiming();
        session.reset();
        bench.ResumeTiming();
    }
}

// The text records an action decodes: every read but the header search's.
std::size_t recordsDecoded(const std::filesystem::path& dir, FormFiller fill, Action act) {
    Session session(dir);
    fill(session);
    startValuePass(session.state.loaderParts(), session.state.form.value, 0);  // locates the block
    const std::uint64_t before = session.state.recordCache.readsAsked();
    act(session);
    return static_cast<std::size_t>(session.state.recordCache.readsAsked() - before);
}

void timeScalarDecode(benchmark::State& bench, const std::vector<RecordSpan>& spans) {
    ScalarDecode decode(demoDataFile(), spans);
    // Every check byte matching is what shows the decode right.
    for (auto _ : bench)
        if (decode.run() != 0) bench.SkipWithError("the scalar decode found damaged records");
    bench.counters["records"] = static_cast<double>(decode.records());
}

// As many records as an action decodes, the block's from its start and
// then the frame section's: which of them it reads changes nothing in what
// decoding one costs.
std::vector<RecordSpan> firstRecords(const FileSpans& file, std::size_t n) {
    const std::size_t fromBlock = std::min(n, file.block.count);
    return {{file.block.first, fromBlock}, {file.frameSection.first, std::min(n - fromBlock, file.frameSection.count)}};
}

void registerRun(const std::string& name, const std::filesystem::path& dir, FormFiller fill, Action act) {
    benchmark::RegisterBenchmark(name.c_str(), [dir, fill, act](benchmark::State& s) { timeAction(s, dir, fill, act); })
        ->Apply(repeated);
}

void registerDecode(const std::string& name, std::vector<RecordSpan> spans) {
    benchmark::RegisterBenchmark(name.c_str(), [spans](benchmark::State& s) { timeScalarDecode(s, spans); })
        ->Apply(repeated);
}

}  // namespace

RecordCounts registerTimedRuns(const std::string& workDir) {
    const std::filesystem::path demoDir = demoDataFile().parent_path();
    const FileSpans spans = fullRangeSpans(demoDataFile(), kLargestValue);
    const RecordCounts counts{recordsDecoded(demoDir, fullRangeForm, search), spans.block.count,
                              spans.frameSection.count + spans.block.count};

    registerRun(runs::fullSearch, demoDir, fullRangeForm, search);
    registerDecode(runs::fullDecode, {spans.frameSection, spans.block});
    benchmark::RegisterBenchmark(runs::fullSearchAgain.c_str(),
                                 [demoDir](benchmark::State& s) { timeRepeatedSearch(s, demoDir); })
        ->Apply(repeated);
    registerRun(runs::pairSearch, demoDir, firstRunForm, search);
    registerDecode(runs::pairDecode, firstRecords(spans, recordsDecoded(demoDir, firstRunForm, search)));
    registerRun(runs::viewerLoad, demoDir, lastPrintingForm, viewerLoad);
    registerDecode(runs::viewerDecode, firstRecords(spans, recordsDecoded(demoDir, lastPrintingForm, viewerLoad)));

    for (int times : {1, 16, 64}) {
        const std::filesystem::path dir = std::filesystem::path(workDir) / ("x" + std::to_string(times));
        std::filesystem::create_directories(dir);
        writeRepeatedBlockFile(dir / "RMO-304.DAT", kLargestValue, times);
        registerRun(runs::growth(times), dir, fullRangeForm, search);
    }
    return counts;
}

}  // namespace dovudir::bench
