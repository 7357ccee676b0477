#pragma once
// The two ways a run of the program is left: both unwind to the driver,
// which ends the process or builds a fresh state and starts again.

#include <filesystem>

namespace dovudir {

class Console;

// The program ends with this exit status.
struct ProgramExit {
    int status = 0;
};

// The program starts again from nothing (leaving the schema viewer).
struct ProgramRestart {};

// Runs the program in workDir until it ends, restarting with a fresh state
// whenever asked; returns the exit status.
int runDovudir(Console& console, const std::filesystem::path& workDir);

}  // namespace dovudir
