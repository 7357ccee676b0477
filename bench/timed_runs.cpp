#include "timed_runs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "bench_data.h"
#include "datafile/value_pass.h"
#include "form/form_screen.h"
#include "form/form_search.h"
#include "form/key_loop.h"
#include "schema/schema_loading.h"
#include "schema/schema_progress.h"
#include "schema/schema_tables.h"
#include "schema/schema_viewer.h"
#include "search/search.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "support/rendering_console.h"

namespace dovudir::bench {

namespace {

using test::RenderingConsole;

// A program state as start-up leaves it, on the form, with the data file
// open; frames go through the real renderer.
struct Session {
    explicit Session(const std::filesystem::path& dir) : state(dir) {
        console.countCells(false);
        if (!state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite))
            throw std::runtime_error("cannot open " + state.dataFilePath().string());
        resetStampRows(state.form);
        placeCursorOnValueField(state.cursor);
        state.results.foundCount = -1;
        openMainScreen(state, console.screen());
    }
    RenderingConsole console;
    ProgramState state;
};

void fullRangeForm(Session& session) {
    ProgramState& state = session.state;
    state.form.value = Text(kLargestValue);
    showValueColours(session.console.screen(), selectValue(state.form, state.catalogue));
    state.form.stampCount = 1;
    resetStampRows(state.form);
}

// The form a first start shows.
void firstRunForm(Session& session) {
    ProgramState& state = session.state;
    state.form.value = Text(kLargestValue);
    showValueColours(session.console.screen(), selectValue(state.form, state.catalogue));
    state.form.printingFrom = "65";
    state.form.printingTo = "70";
    state.form.stampCount = 2;
    resetStampRows(state.form);
    state.form.stamps[0].frameType = "D";
    state.form.stamps[1].frameType = "A";
}

void lastPrintingForm(Session& session) {
    ProgramState& state = session.state;
    state.form.value = Text(kLargestValue);
    showValueColours(session.console.screen(), selectValue(state.form, state.catalogue));
    state.form.printingFrom = state.catalogue.lastPrinting;
    snapPrintingRange(state.form);
}

// What Return does in the form, less the settings file.
void search(Session& session) {
    ProgramState& state = session.state;
    snapPrintingRange(state.form);
    searchOnConsole(state, session.console);
}

// What opening the viewer does before it draws the grid.
void viewerLoad(Session& session) {
    ProgramState& state = session.state;
    state.loader.frameSetLoaded.clear();
    chooseSheet(state.view, state.form.value, state.form.printingFrom);
    startSchemaPass(state.view, state.loaderParts(), state.form.value, state.form.printingFrom);
    loadSchemaPrintingShown(schemaPartsOf(state), consoleDisplay(session.console));
}

// Nine repetitions of each run, reported by their fastest one as well: a
// busy machine only ever adds time, so the fastest repetition is the one it
// disturbed least.
void repeated(benchmark::internal::Benchmark* run) {
    run->Unit(benchmark::kMicrosecond)->MinTime(0.2)->Repetitions(9)->ReportAggregatesOnly(true);
    run->ComputeStatistics("min", [](const std::vector<double>& times) {
        return *std::min_element(times.begin(), times.end());
    });
}

using FormFiller = void (*)(Session&);
using Action = void (*)(Session&);

// Each iteration starts from a fresh session, as the first search after
// start-up does; only the action is timed.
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
        fullRangeForm(*session);
        search(*session);
        openMainScreen(session->state, session->console.screen());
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

// Decoding the records from memory into the reader's line, with the check
// sum tested, as the reader does once it has the bytes.
void timeBareDecode(benchmark::State& bench, const std::vector<Record>& records) {
    Text line;
    for (auto _ : bench) {
        int damaged = 0;
        for (const Record& record : records) {
            damaged += decodeLineInto(record, line) != record[19];
            benchmark::DoNotOptimize(line.data());
        }
        benchmark::DoNotOptimize(damaged);
    }
    bench.counters["records"] = static_cast<double>(records.size());
}

// The first n records of the block, going round it when n is larger.
std::vector<Record> firstRecords(const std::vector<Record>& block, std::size_t n) {
    std::vector<Record> out;
    for (std::size_t i = 0; i < n; ++i) out.push_back(block[i % block.size()]);
    return out;
}

void registerSearchPair(const std::string& name, const std::string& decodeName, const std::filesystem::path& dir,
                        FormFiller fill, Action act, const std::vector<Record>& decodeRecords) {
    benchmark::RegisterBenchmark(name.c_str(), [dir, fill, act](benchmark::State& s) { timeAction(s, dir, fill, act); })
        ->Apply(repeated);
    benchmark::RegisterBenchmark(decodeName.c_str(),
                                 [decodeRecords](benchmark::State& s) { timeBareDecode(s, decodeRecords); })
        ->Apply(repeated);
}

}  // namespace

RecordCounts registerTimedRuns(const std::string& workDir) {
    const std::filesystem::path demoDir = demoDataFile().parent_path();
    const std::vector<Record> block = blockRecords(demoDataFile(), kLargestValue);

    registerSearchPair(runs::fullSearch, runs::fullDecode, demoDir, fullRangeForm, search, block);
    // Beside the goal's measure: the full-range search against a bare decode
    // of every record it decodes, the frame section's included.
    const RecordCounts counts{recordsDecoded(demoDir, fullRangeForm, search), block.size()};
    const std::vector<Record> fullRangeRecords = firstRecords(block, counts.fullRangeSearch);
    benchmark::RegisterBenchmark(runs::fullDecodeAll.c_str(),
                                 [fullRangeRecords](benchmark::State& s) { timeBareDecode(s, fullRangeRecords); })
        ->Apply(repeated);
    benchmark::RegisterBenchmark(runs::fullSearchAgain.c_str(),
                                 [demoDir](benchmark::State& s) { timeRepeatedSearch(s, demoDir); })
        ->Apply(repeated);
    registerSearchPair(runs::pairSearch, runs::pairDecode, demoDir, firstRunForm, search,
                       firstRecords(block, recordsDecoded(demoDir, firstRunForm, search)));
    registerSearchPair(runs::viewerLoad, runs::viewerDecode, demoDir, lastPrintingForm, viewerLoad,
                       firstRecords(block, recordsDecoded(demoDir, lastPrintingForm, viewerLoad)));

    for (int times : {1, 16, 64}) {
        const std::filesystem::path dir = std::filesystem::path(workDir) / ("x" + std::to_string(times));
        std::filesystem::create_directories(dir);
        writeRepeatedBlockFile(dir / "RMO-304.DAT", kLargestValue, times);
        benchmark::RegisterBenchmark(runs::growth(times).c_str(),
                                     [dir](benchmark::State& s) { timeAction(s, dir, fullRangeForm, search); })
            ->Apply(repeated);
    }
    return counts;
}

}  // namespace dovudir::bench
