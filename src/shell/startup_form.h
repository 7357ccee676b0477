#pragma once
// Start-up's reading of the settings: the form as it was left, or the info
// page at the first start.

namespace dovudir {

class Console;
struct ProgramState;
class SettingsStore;

void loadStartupForm(ProgramState& state, Console& console, const SettingsStore& settings);

}  // namespace dovudir
