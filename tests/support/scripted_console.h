#pragma once
// A console for tests: keys come from a script, frames are kept for
// inspection, beeps are counted.

#include <deque>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/keys.h"

namespace dovudir {

// Thrown by a scripted console's readKey when the script has no keys left;
// tests catch it to end a run of the program.
struct ScriptEnded {};

// A failing comparison names the key: "'a'" or "ext 72".
void PrintTo(Key key, std::ostream* out);

// A key as a test writes it: a named key, or a text of one character.
struct ScriptKey {
    ScriptKey(Key k) : key(k) {}
    ScriptKey(std::string_view character);  // throws unless it is one character
    ScriptKey(const char* character) : ScriptKey(std::string_view(character)) {}
    ScriptKey(const std::string& character) : ScriptKey(std::string_view(character)) {}
    operator Key() const { return key; }
    Key key;
};

// The keys of a script, in order.
class KeyScript {
public:
    KeyScript() = default;
    KeyScript(std::initializer_list<ScriptKey> keys) : keys_(keys.begin(), keys.end()) {}
    KeyScript(std::vector<Key> keys) : keys_(std::move(keys)) {}
    const std::vector<Key>& keys() const { return keys_; }
    bool operator==(const KeyScript&) const = default;
    friend void PrintTo(const KeyScript& script, std::ostream* out);

private:
    std::vector<Key> keys_;
};

class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(const KeyScript& script = {});

    void addKeys(const KeyScript& script);
    // Keeps every presented frame, not only the last one.
    void keepAllFrames(bool keep = true) { keepAll_ = keep; }

    void present() override;
    bool keyWaiting() override { return !keys_.empty(); }
    Key readKey() override;
    void beep() override { ++beeps_; }

    int beeps() const { return beeps_; }
    std::size_t keysLeft() const { return keys_.size(); }
    const Screen& lastFrame() const { return lastFrame_; }
    const std::vector<Screen>& frames() const { return frames_; }
    int presentCount() const { return presents_; }

private:
    std::deque<Key> keys_;
    Screen lastFrame_;
    std::vector<Screen> frames_;
    bool keepAll_ = false;
    int beeps_ = 0;
    int presents_ = 0;
};

}  // namespace dovudir
