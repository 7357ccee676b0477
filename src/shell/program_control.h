#pragma once
// What quitting and restarting do: the shell's answer to the form and the
// viewer.

#include "settings/settings_store.h"
#include "state/run_control.h"

namespace dovudir {

struct ProgramState;

// Esc on the form: save the settings, clear the screen, end.
[[noreturn]] void quitProgram(ProgramState& state, const SettingsStore& settings);
// Leaving the schema viewer: close the files and start again from nothing.
[[noreturn]] void restartProgram(ProgramState& state);

// The run control of one run: its state and its settings file.
class ShellControl final : public RunControl {
public:
    ShellControl(ProgramState& state, SettingsStore settings) : state_(state), settings_(std::move(settings)) {}

    void saveForm(const SearchForm& form, int& ioErrorFlag) override { settings_.save(form, ioErrorFlag); }
    [[noreturn]] void quit() override { quitProgram(state_, settings_); }
    [[noreturn]] void restart() override { restartProgram(state_); }

    const SettingsStore& settings() const { return settings_; }

private:
    ProgramState& state_;
    SettingsStore settings_;
};

}  // namespace dovudir
