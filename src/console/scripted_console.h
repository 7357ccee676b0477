#pragma once
// A console for tests: keys come from a list, frames are kept for
// inspection, beeps are counted.

#include <deque>
#include <string>
#include <vector>

#include "console/console.h"

namespace dovudir {

// Thrown by ScriptedConsole::readKey when the script has no keys left; tests
// catch it to end a run of the program.
struct ScriptEnded {};

class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(std::vector<std::string> keys = {});

    void addKeys(const std::vector<std::string>& keys);
    // Keeps every presented frame, not only the last one.
    void keepAllFrames(bool keep = true) { keepAll_ = keep; }

    void present() override;
    bool keyWaiting() override { return !keys_.empty(); }
    std::string readKey() override;
    void beep() override { ++beeps_; }

    int beeps() const { return beeps_; }
    std::size_t keysLeft() const { return keys_.size(); }
    const Screen& lastFrame() const { return lastFrame_; }
    const std::vector<Screen>& frames() const { return frames_; }
    int presentCount() const { return presents_; }

private:
    std::deque<std::string> keys_;
    Screen lastFrame_;
    std::vector<Screen> frames_;
    bool keepAll_ = false;
    int beeps_ = 0;
    int presents_ = 0;
};

}  // namespace dovudir
