#pragma once
// The form's key loop.

#include "console/keys.h"

namespace dovudir {

class Console;
struct ProgramState;
class RunControl;

// Runs until the program ends; never returns.
[[noreturn]] void runKeyLoop(ProgramState& state, Console& console, RunControl& control);
// All fifteen stamp-row fields to "·".
void resetStampRows(ProgramState& state);
// The cursor on the value field, the marker beside it: where a run starts.
void placeCursorOnValueField(ProgramState& state);
// Keys that act alike arrive as one: "." for the separators, "÷" for the
// minus keys, "*" for the with-marks and the ø key, character 21 for §.
Key mapKeyGroup(Key key);

}  // namespace dovudir
