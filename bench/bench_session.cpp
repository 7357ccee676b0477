/*
 * Sets up a program state with its data file open and its form drawn, fills the form in one of
 * several ways, and runs a search or a viewer load on it. A form filler comes first and an action
 * second: both work on the same Session, and the action takes its value and printings from what
 * the filler left there. saveFullRangeForm instead carries a filled form to disk, for a program
 * started separately.
 */
#include "bench_session.h"

#include <stdexcept>

#include "bench_data.h"
#include "form/form_screen.h"
#include "form/form_search.h"
#include "form/key_loop.h"
#include "schema/schema_loading.h"
#include "schema/schema_progress.h"
#include "schema/schema_tables.h"
#include "schema/schema_viewer.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "settings/settings_store.h"

namespace dovudir::bench {

Session::Session(const std::filesystem::path& dir) : state(dir) {
    console.countCells(false);
    // A session without an open data file is of no use to a run, so construction fails here,
    // before a frame is drawn.
    if (!state.dataFile.open(state.dataFilePath(), DataFile::Mode::readWrite))
        throw std::runtime_error("cannot open " + state.dataFilePath().string());
    resetStampRows(state.form);
    placeCursorOnValueField(state.cursor);
    state.results.foundCount = -1;
    openMainScreen(state, console.screen());
}

void fullRangeForm(Session& session) {
    ProgramState& state = session.state;
    state.form.value = Text(kLargestValue);
    // selectValue works on the form, so the value has to be in it already. Its result is what the
    // screen is given to show.
    showValueColours(session.console.screen(), selectValue(state.form, state.catalogue));
    state.form.stampCount = 1;
    resetStampRows(state.form);
}

void fullRangeFormSearched(Session& session) {
    fullRangeForm(session);
    // This search belongs to the filling, so an action timed afterwards measures the repeat alone.
    search(session);
    openMainScreen(session.state, session.console.screen());
}

void firstRunForm(Session& session) {
    ProgramState& state = session.state;
    state.form.value = Text(kLargestValue);
    showValueColours(session.console.screen(), selectValue(state.form, state.catalogue));
    // Set after selectValue, which may change the form, so that 65 to 70 is the range that stands.
    state.form.printingFrom = "65";
    state.form.printingTo = "70";
    state.form.stampCount = 2;
    resetStampRows(state.form);
    // The frame types follow the reset of the two rows, which could otherwise wipe them.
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

void saveFullRangeForm(const std::filesystem::path& dir) {
    Session session(dir);
    fullRangeForm(session);
    // search() snaps the range too; done before saving, it makes the printings compared below the
    // snapped ones.
    snapPrintingRange(session.state.form);
    const SettingsStore settings(session.state.settingsPath());
    int ioErrorFlag = 0;
    if (const auto failed = settings.save(session.state.form, ioErrorFlag)) throw std::runtime_error(*failed);
    // Read back as start-up reads it, so the run is known to search the full range.
    SearchForm read;
    // The printings come back beside the form, not in it, and are compared on their own.
    Text from, to;
    if (!settings.read(read, from, to, ioErrorFlag) || from != session.state.form.printingFrom ||
        to != session.state.form.printingTo || read.stampCount != 1)
        throw std::runtime_error("the settings file does not hold the full-range form");
}

void search(Session& session) {
    ProgramState& state = session.state;
    snapPrintingRange(state.form);
    searchOnConsole(state, session.console);
}

void viewerLoad(Session& session) {
    ProgramState& state = session.state;
    // Without this, a second load in the same session could find its frame set still recorded from
    // the first and do less work.
    state.loader.frameSetLoaded.clear();
    chooseSheet(state.view, state.form.value, state.form.printingFrom);
    startSchemaPass(state.view, state.loaderParts(), state.form.value, state.form.printingFrom);
    loadSchemaPrintingShown(schemaPartsOf(state), consoleDisplay(session.console));
}

}  // namespace dovudir::bench
