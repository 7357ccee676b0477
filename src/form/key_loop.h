#pragma once
// The form's key loop.

namespace dovudir {

struct ProgramState;

// Runs until the program ends; never returns.
[[noreturn]] void runKeyLoop(ProgramState& state);
// All fifteen stamp-row fields to "·".
void resetStampRows(ProgramState& state);

}  // namespace dovudir
