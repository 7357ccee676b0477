/*
 * Plays a queue of keys to the program; readKey presents before it looks at the queue, so the
 * final frame is recorded even when an empty queue makes it throw ScriptEnded.
 */
#include "console/scripted_console.h"

namespace dovudir {

ScriptedConsole::ScriptedConsole(std::vector<std::string> keys) : keys_(keys.begin(), keys.end()) {}

void ScriptedConsole::addKeys(const std::vector<std::string>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

void ScriptedConsole::present() {
    lastFrame_ = screen_;
    ++presents_;
    if (keepAll_) frames_.push_back(screen_);
}

std::string ScriptedConsole::readKey() {
    present();
    if (keys_.empty()) throw ScriptEnded{};
    std::string key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace dovudir
