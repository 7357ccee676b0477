#include "support/scripted_console.h"

#include <stdexcept>
#include <string>

namespace dovudir {

void PrintTo(Key key, std::ostream* out) {
    if (key.isExtended()) *out << "ext " << key.scanCode();
    else if (key.code >= 32 && key.code < 127) *out << '\'' << key.character() << '\'';
    else *out << "char " << static_cast<int>(key.code);
}

void PrintTo(const KeyScript& script, std::ostream* out) {
    *out << '{';
    for (std::size_t i = 0; i < script.keys().size(); ++i) {
        if (i > 0) *out << ", ";
        PrintTo(script.keys()[i], out);
    }
    *out << '}';
}

ScriptKey::ScriptKey(std::string_view character) : key(keys::character(character.empty() ? '\0' : character[0])) {
    if (character.size() != 1) throw std::invalid_argument("a key is one character, not \"" + std::string(character) + "\"");
}

ScriptedConsole::ScriptedConsole(const KeyScript& script) : keys_(script.keys().begin(), script.keys().end()) {}

void ScriptedConsole::addKeys(const KeyScript& script) { keys_.insert(keys_.end(), script.keys().begin(), script.keys().end()); }

void ScriptedConsole::present() {
    lastFrame_ = screen_;
    ++presents_;
    if (keepAll_) frames_.push_back(screen_);
}

Key ScriptedConsole::readKey() {
    present();
    if (keys_.empty()) throw ScriptEnded{};
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
}

}  // namespace dovudir
