#include <array>
#include <string>
#include <string_view>

#include "support/scripted_console.h"
#include "datafile/damaged_record.h"
#include "datafile/record_reader.h"
#include "form/form_search.h"
#include "form/key_loop.h"
#include "fuzz/entries/fuzz_entries.h"
#include "schema/schema_loading.h"
#include "schema/schema_progress.h"
#include "schema/schema_viewer.h"
#include "search/hit_sink.h"
#include "search/search.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "shell/error_screen.h"
#include "shell/program_control.h"
#include "state/program_state.h"
#include "support/temp_dir.h"

namespace dovudir::test {

namespace {

// Every value the catalogue knows; each is looked for from the start of the file.
constexpr std::array<std::string_view, 25> kValues = {
    "2s"_cp, "3s"_cp,  "4s"_cp,   "8s"_cp,  "16s"_cp, "48s"_cp, "3ø"_cp, "4ø"_cp, "5ø"_cp,
    "8ø"_cp, "12ø"_cp, "16ø"_cp,  "20ø"_cp, "25ø"_cp, "50ø"_cp, "100ø"_cp, "1c"_cp, "3c"_cp,
    "4c"_cp, "5c"_cp,  "7c"_cp,   "10c"_cp, "12c"_cp, "14c"_cp, "50c"_cp,
};

struct SearchVariant {
    std::string_view value;
    int stampCount;
    int includeUnknownOvals;
    std::string_view rm, om, of;  // the first stamp's criteria, "" for not given
};

// A single stamp with every criterion open, a pair and a strip with the marks that ask for data or for
// none, and the values whose printings the loader and the search treat specially.
constexpr std::array<SearchVariant, 6> kSearches = {{
    {"4ø"_cp, 1, 1, "", "", ""},
    {"4ø"_cp, 2, 0, "*", "÷"_cp, ""},
    {"4ø"_cp, 3, 1, "", "*", "*"},
    {"2s"_cp, 2, 1, "", "", ""},
    {"16ø"_cp, 1, 0, "÷"_cp, "", "÷"_cp},
    {"20ø"_cp, 3, 1, "", "", ""},
}};

struct ViewerPrinting {
    std::string_view value;
    std::string_view printing;
};

constexpr std::array<ViewerPrinting, 5> kViewerPrintings = {{
    {"4ø"_cp, "1"}, {"4ø"_cp, "7"}, {"2s"_cp, "3a"}, {"20ø"_cp, "1a"}, {"10c"_cp, "2"},
}};

Text criterion(std::string_view given) { return given.empty() ? Text("·"_cp) : Text(given); }

void search(ProgramState& state, Console& console, const SearchVariant& variant) {
    resetStampRows(state.form);
    state.form.value = Text(variant.value);
    showValueColours(console.screen(), selectValue(state.form, state.catalogue));  // the value's whole range
    state.form.stampCount = variant.stampCount;
    state.form.includeUnknownOvals = variant.includeUnknownOvals;
    StampRow& first = state.form.stamps[0];
    first.frameType = criterion(variant.rm);
    first.ovalType = criterion(variant.om);
    first.ofCode = criterion(variant.of);
    snapPrintingRange(state.form);
    searchOnConsole(state, console);
    // Whatever the file holds, the list is one of whole lines closed by its closing line.
    const ResultState& results = state.results;
    if (results.listedCount < 1 || results.listedCount > kMaxResultLines + 1 || results.foundCount < results.listedCount - 1)
        failFuzzCheck("a list of " + std::to_string(results.listedCount) + " lines for " +
                          std::to_string(results.foundCount) + " hits", variant.value);
    for (int n = 1; n <= results.listedCount; ++n)
        if (results.resultLines[static_cast<std::size_t>(n)].size() != kResultLineWidth)
            failFuzzCheck("a list line of another width", results.resultLines[static_cast<std::size_t>(n)]);
}

void view(ProgramState& state, Console& console, const ViewerPrinting& printing) {
    state.form.value = Text(printing.value);
    showValueColours(console.screen(), selectValue(state.form, state.catalogue));
    state.form.printingFrom = Text(printing.printing);
    // As on opening the viewer: the first setting is read afresh.
    state.loader.frameSetLoaded.clear();
    startSchemaPass(state.view, state.loaderParts(), state.form.value, state.form.printingFrom);
    loadSchemaPrintingShown(schemaPartsOf(state), consoleDisplay(console));
}

}  // namespace

void fuzzDataFile(std::string_view bytes) {
    static const TempDir dir;
    dir.write("RMO-304.DAT", bytes);
    ScriptedConsole console({"\r"});
    ProgramState state(dir.path());
    if (!state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite)) return;
    try {
        try {
            for (std::string_view value : kValues) locateValueBlock(state.dataFile, state.recordCache, state.ioErrorFlag, value);
            for (const SearchVariant& variant : kSearches) search(state, console, variant);
            for (const ViewerPrinting& printing : kViewerPrintings) view(state, console, printing);
        } catch (const DamagedRecord& damaged) {
            // The program ends here too: the screen that says so, then one key.
            showDamagedFileScreen(state, console, damaged);
        }
    } catch (const ProgramExit&) {
    }
}

}  // namespace dovudir::test
