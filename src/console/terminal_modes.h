#pragma once
// What the program sends to put the terminal into its state, and what
// undoes it, change by change in reverse order.

#include <string>

namespace dovudir {

struct TerminalModes {
    std::string enter;  // sent after raw mode is on
    std::string leave;  // undoes enter
};

// The Linux console has no alternate screen; it is cleared instead.
TerminalModes terminalModes(bool linuxConsole);

}  // namespace dovudir
