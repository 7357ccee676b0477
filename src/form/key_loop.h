#pragma once
// The form's key loop.

#include "console/keys.h"

namespace dovudir {

class Console;
class Screen;
struct ProgramState;
class RunControl;

// Runs until the program ends; never returns.
[[noreturn]] void runKeyLoop(ProgramState& state, Console& console, RunControl& control);
// The whole form screen afresh: the form then stands for "Incl." and no
// results list, as the screen shows it.
void openMainScreen(ProgramState& state, Screen& screen);
// The search the Return key starts, its progress drawn on the console and
// shown as it goes.
void searchOnConsole(ProgramState& state, Console& console);
// Keys that act alike arrive as one (keyGroupOf).
Key mapKeyGroup(Key key);

}  // namespace dovudir
