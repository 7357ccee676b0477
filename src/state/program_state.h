#pragma once
// Every program-wide record of a run lives here; a restart builds a fresh
// one. The console is not among them: what draws or reads keys is handed it.

#include <filesystem>
#include <optional>
#include <string>

#include "datafile/loader_parts.h"
#include "state/result_state.h"
#include "state/schema_view.h"
#include "state/search_form.h"

namespace dovudir {

struct ProgramState {
    explicit ProgramState(std::filesystem::path workDirectory) : workDir(std::move(workDirectory)) {}

    std::filesystem::path workDir;  // where the data and settings files are

    // Shell
    Text titleLine;
    Text copyrightLine;
    int ioErrorFlag = 0;
    DataFile dataFile;
    Text errorLine;  // the message of the data-file error screen shown
    std::filesystem::path errorFolder;  // the folder a "not found" screen looked in
    // What to say of the error once the terminal is back instead of the
    // screen's line (errorReport), and after it (errorAdvice); UTF-8 lines.
    std::string errorReport;
    std::string errorAdvice;
    // Why the data file could not be opened when something is there (the
    // system's reason); empty when nothing is.
    std::string errorReason;
    // True while Esc would save the form (the form, the list, the info
    // page): a terminating signal then saves it too.
    bool saveFormOnSignal = false;
    // Why the last save of the form failed, to be said once the terminal is
    // back; empty when the file holds the form.
    std::string unsavedNote;

    // Search form
    SearchForm form;
    FormCursor cursor;
    Text savedPrintingFrom;  // the saved range, put back after selectValue
    Text savedPrintingTo;
    // The form the schema viewer could not write on entry: the restart that
    // leaving it makes takes this form instead of the file's.
    std::optional<SearchForm> unsavedForm;

    // Data file
    RecordCache recordCache;  // what the loader's session keeps of dataFile
    // The signal that ends the run, as the console's handlers set it; null
    // where no console handles signals (the data tool).
    const volatile std::sig_atomic_t* stopSignal = nullptr;
    LoaderState loader;
    OvalTable ovals{};
    FrameTable frames{};

    // Search
    CatalogueState catalogue;
    SearchState search;
    ResultState results;

    // Schema viewer
    SchemaView view;

    LoaderParts loaderParts() { return {dataFile, recordCache, loader, ovals, frames, ioErrorFlag, stopSignal}; }

    std::filesystem::path dataFilePath() const { return workDir / "RMO-304.DAT"; }
    std::filesystem::path settingsPath() const { return workDir / "RMO-304.CFG"; }
};

}  // namespace dovudir
