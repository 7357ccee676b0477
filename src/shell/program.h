#pragma once
// Start-up and the driver that runs, restarts and ends the program.

#include <filesystem>
#include <string_view>

namespace dovudir {

// The program's name and version, as the form and --version show it.
inline constexpr std::string_view kVersionText = "DOVUDIR Version 3.04";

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
