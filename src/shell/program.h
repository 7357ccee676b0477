#pragma once
// Start-up and the driver that runs, restarts and ends the program.

#include <filesystem>

namespace dovudir {

class Console;
class Screen;
struct ProgramState;

// The palette start-up sets; the value catalogue then sets the value's two
// stamp colours on top of it.
void setProgramPalette(Screen& screen);

// The whole program: start-up sequence, then the key loop. Never returns;
// it ends by throwing ProgramExit or ProgramRestart.
[[noreturn]] void runProgram(ProgramState& state);

// Runs the program in workDir until it ends, restarting with a fresh state
// whenever asked; returns the exit status.
int runDovudir(Console& console, const std::filesystem::path& workDir);

}  // namespace dovudir
