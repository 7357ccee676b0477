#pragma once
// Start-up, the quit path and the restart.

namespace dovudir {

struct ProgramState;

// The whole program: start-up sequence, then the key loop. Never returns;
// it ends by throwing ProgramExit or ProgramRestart.
[[noreturn]] void runProgram(ProgramState& state);
// Esc on the form: save the settings, clear the screen, end.
[[noreturn]] void quitProgram(ProgramState& state);
// Leaving the schema viewer: close the files and start again from nothing.
[[noreturn]] void restartProgram(ProgramState& state);

}  // namespace dovudir
