#pragma once
// A program state as start-up leaves it, and the actions the timed runs
// take on it: the same in the benchmark loop as in a fresh process.

#include <filesystem>
#include <string_view>

#include "state/program_state.h"
#include "support/rendering_console.h"

namespace dovudir::bench {

// On the form, with the data file open; frames go through the real renderer.
struct Session {
    explicit Session(const std::filesystem::path& dir);
    test::RenderingConsole console;
    ProgramState state;
};

using FormFiller = void (*)(Session&);
using Action = void (*)(Session&);

// "4ø" over every printing, a single stamp, no criterion.
void fullRangeForm(Session& session);
// The full-range form, searched once already, back on the form.
void fullRangeFormSearched(Session& session);
// The form a first start shows.
void firstRunForm(Session& session);
// "4ø" at its last printing.
void lastPrintingForm(Session& session);

// Writes the settings file in dir (which holds a data file) so that the
// program starts on the full-range form.
void saveFullRangeForm(const std::filesystem::path& dir);

// What Return does in the form, less the settings file.
void search(Session& session);
// What opening the viewer does before it draws the grid.
void viewerLoad(Session& session);

// A run as the fresh-process helper names it: how its form is filled and
// what is timed.
struct NamedRun {
    std::string_view name;
    FormFiller fill;
    Action act;
};
inline constexpr NamedRun kFreshRuns[] = {
    {"full", fullRangeForm, search},
    {"pair", firstRunForm, search},
    {"viewer", lastPrintingForm, viewerLoad},
    {"again", fullRangeFormSearched, search},  // for profiling the repeated search alone
};

}  // namespace dovudir::bench
