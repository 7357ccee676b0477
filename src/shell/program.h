#pragma once
// Start-up and the driver that runs, restarts and ends the program.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "state/search_form.h"
#include "text/cp865.h"
#include "text/version.h"

namespace dovudir {

class Console;
struct ProgramState;

// How a run of the program ended.
struct ProgramEnd {
    int status = 0;
    int signal = 0;  // to end by once the terminal is back; 0: none
    // The data-file error the last screen showed, to be said again once the
    // terminal is back (the screen goes with it); empty when there was none.
    Text errorLine;
    // The folder a "not found" screen looked in, absolute; empty otherwise.
    std::filesystem::path errorFolder;
    // Lines said in place of the error line, and after it (how to go on);
    // each may be empty.
    std::string errorReport;
    std::string errorAdvice;
    // Why the form the run ended with is not in the settings file; empty
    // when it is.
    std::string unsavedNote;
};

// The whole program: start-up sequence, then the key loop. Never returns;
// it ends by throwing ProgramExit or ProgramRestart.
[[noreturn]] void runProgram(ProgramState& state, Console& console);

// The restart loop one run at a time: each run gets a fresh state, and a
// restart carries nothing into the next but the files and a form the files
// could not take.
class ProgramDriver {
public:
    ProgramDriver(Console& console, std::filesystem::path workDir);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // Builds the state of the next run.
    const ProgramState& beginRun();
    // Runs the state beginRun built: the program's end, or nullopt when it
    // asked for a restart.
    std::optional<ProgramEnd> run();

private:
    Console& console_;
    std::filesystem::path workDir_;
    std::unique_ptr<ProgramState> state_;
    std::optional<SearchForm> unsavedForm_;
    std::string unsavedNote_;
};

// Runs the program in workDir until it ends, restarting with a fresh state
// whenever asked.
ProgramEnd runDovudir(Console& console, const std::filesystem::path& workDir);

}  // namespace dovudir
