#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>

#include "support/scripted_console.h"
#include "form/key_loop.h"
#include "fuzz/entries/fuzz_entries.h"
#include "schema/schema_screen.h"
#include "schema/schema_viewer.h"
#include "search/value_catalogue.h"
#include "shell/startup_form.h"
#include "support/settings_helpers.h"
#include "state/program_state.h"
#include "support/settings_shape.h"
#include "support/temp_dir.h"

namespace dovudir::test {

namespace {

auto formFields(const ProgramState& state) {
    const SearchForm& f = state.form;
    auto row = [&](std::size_t k) {
        const StampRow& s = f.stamps[k];
        return std::tie(s.pos, s.frameOrientation, s.frameType, s.ovalType, s.ofCode);
    };
    return std::tuple_cat(std::tie(f.value, f.printingFrom, f.printingTo, f.stampCount), row(0), row(1), row(2));
}

// What Return and then Alt-S do with the form as loaded: a search where the
// value is known, then the viewer's first picture.
void searchAndView(ProgramState& state, Console& console) {
    if (!state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite)) failFuzzCheck("no data file", "");
    const SearchForm loaded = state.form;
    if (state.catalogue.valueKnown != 0) {
        snapPrintingRange(state.form);
        searchOnConsole(state, console);
    }
    state.form = loaded;
    const SchemaParts parts = schemaPartsOf(state);
    openSchemaView(parts);
    drawSchemaScreen(parts, consoleDisplay(console));
}

}  // namespace

void fuzzSettingsFile(std::string_view bytes) {
    static const TempDir dir;
    static const bool copied = std::filesystem::copy_file(DOVUDIR_BUILD_DIR "/demo/RMO-304.DAT", dir / "RMO-304.DAT",
                                                          std::filesystem::copy_options::overwrite_existing);
    (void)copied;
    dir.write("RMO-304.CFG", bytes);
    // Keys for an info page, should the file count as missing.
    ScriptedConsole console({"\r", "\r"});
    ProgramState loaded(dir.path());
    test::loadStartupForm(loaded, console);
    test::saveSettings(loaded);
    if (loaded.ioErrorFlag != 0) failFuzzCheck("not saved", bytes);

    const std::string written = dir.read("RMO-304.CFG");
    if (!isWrittenSettingsLine(written)) failFuzzCheck("written line out of shape", written);

    ProgramState again(dir.path());
    test::loadStartupForm(again, console);
    if (formFields(again) != formFields(loaded)) failFuzzCheck("written file reads back as another form", written);
    searchAndView(loaded, console);
}

}  // namespace dovudir::test
