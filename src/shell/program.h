#pragma once
// Start-up and the driver that runs, restarts and ends the program.

#include <filesystem>
#include <functional>

namespace dovudir {

class Console;
struct ProgramState;

// The whole program: start-up sequence, then the key loop. Never returns;
// it ends by throwing ProgramExit or ProgramRestart.
[[noreturn]] void runProgram(ProgramState& state);

// Called with each fresh state before it runs, so that a test can watch a
// whole session across its restarts.
using RunWatcher = std::function<void(const ProgramState&)>;

// Runs the program in workDir until it ends, restarting with a fresh state
// whenever asked; returns the exit status.
int runDovudir(Console& console, const std::filesystem::path& workDir, const RunWatcher& watch = {});

}  // namespace dovudir
