#pragma once
// The settings file of a test's state, read and saved as the shell does.

#include "console/console.h"
#include "settings/settings_store.h"
#include "shell/startup_form.h"
#include "state/program_state.h"

namespace dovudir::test {

inline SettingsStore settingsOf(const ProgramState& state) { return SettingsStore(state.settingsPath()); }

inline void saveSettings(ProgramState& state) { settingsOf(state).save(state.form, state.ioErrorFlag); }

inline bool readSettingsFile(ProgramState& state) {
    return settingsOf(state).read(state.form, state.savedPrintingFrom, state.savedPrintingTo, state.ioErrorFlag);
}

inline void loadStartupForm(ProgramState& state, Console& console) {
    dovudir::loadStartupForm(state, console, settingsOf(state));
}

}  // namespace dovudir::test
