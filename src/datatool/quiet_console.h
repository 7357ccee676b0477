#pragma once
// The console of the data tools: the program's operations draw into its
// screen, which nobody sees, and it has no keyboard.

#include <stdexcept>
#include <string>

#include "console/console.h"

namespace dovudir {

class QuietConsole : public Console {
public:
    void present() override {}
    bool keyWaiting() override { return false; }
    // Nothing a tool runs waits for a key; one that did would wait for ever.
    Key readKey() override { throw std::logic_error("a data tool has no keyboard"); }
    void beep() override {}
};

}  // namespace dovudir
