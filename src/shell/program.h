#pragma once
// Start-up and the driver that runs, restarts and ends the program.

#include <filesystem>

namespace dovudir {

class Console;
struct ProgramState;

// The whole program: start-up sequence, then the key loop. Never returns;
// it ends by throwing ProgramExit or ProgramRestart.
[[noreturn]] void runProgram(ProgramState& state);

// Runs the program in workDir until it ends, restarting with a fresh state
// whenever asked; returns the exit status.
int runDovudir(Console& console, const std::filesystem::path& workDir);

}  // namespace dovudir
