#pragma once
// Start-up and the driver that runs, restarts and ends the program.

#include <filesystem>
#include <functional>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

// The program's name and version, as the form and --version show it.
inline constexpr std::string_view kVersionText = "DOVUDIR Version 3.04";

class Console;
class Screen;
struct ProgramState;

// The palette start-up sets; the value catalogue then sets the value's two
// stamp colours on top of it.
void setProgramPalette(Screen& screen);

// How a run of the program ended.
struct ProgramEnd {
    int status = 0;
    int signal = 0;  // to end by once the terminal is back; 0: none
    // The data-file error the last screen showed, to be said again once the
    // terminal is back (the screen goes with it); empty when there was none.
    Text errorLine;
};

// The whole program: start-up sequence, then the key loop. Never returns;
// it ends by throwing ProgramExit or ProgramRestart.
[[noreturn]] void runProgram(ProgramState& state);

// Called with each fresh state before it runs, so that a test can watch a
// whole session across its restarts.
using RunWatcher = std::function<void(const ProgramState&)>;

// Runs the program in workDir until it ends, restarting with a fresh state
// whenever asked.
ProgramEnd runDovudir(Console& console, const std::filesystem::path& workDir, const RunWatcher& watch = {});

}  // namespace dovudir
