#pragma once
// Every program-wide record lives here. Each operation receives the state;
// a restart builds a fresh one.

#include <filesystem>

#include "console/console.h"
#include "datafile/data_file.h"
#include "datafile/loader_state.h"
#include "datafile/position_tables.h"
#include "form/search_form.h"
#include "schema/schema_view.h"
#include "search/result_state.h"

namespace dovudir {

struct ProgramState {
    ProgramState(Console& programConsole, std::filesystem::path workDirectory)
        : console(programConsole), screen(programConsole.screen()), workDir(std::move(workDirectory)) {}

    Console& console;
    Screen& screen;
    std::filesystem::path workDir;  // where the data and settings files are

    // Shell
    Text titleLine;
    Text copyrightLine;
    int ioErrorFlag = 0;
    DataFile dataFile;

    // Search form
    SearchForm form;
    FormCursor cursor;
    Text savedPrintingFrom;  // the saved range, put back after selectValue
    Text savedPrintingTo;

    // Data file
    LoaderState loader;
    OvalTable ovals{};
    FrameTable frames{};

    // Search
    CatalogueState catalogue;
    SearchState search;
    ResultState results;

    // Schema viewer
    SchemaView view;

    std::filesystem::path dataFilePath() const { return workDir / "RMO-304.DAT"; }
    std::filesystem::path settingsPath() const { return workDir / "RMO-304.CFG"; }
};

}  // namespace dovudir
