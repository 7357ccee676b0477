#pragma once
// What quitting and restarting do: the shell's answer to the form and the
// viewer.

#include "settings/settings_store.h"
#include "state/run_control.h"

namespace dovudir {

class Console;
struct ProgramState;

// Saves the form to the settings file, or notes why it could not.
void saveFormOrNote(ProgramState& state, const SettingsStore& settings, const SearchForm& form);
// Esc on the form: save the settings, clear the screen, end.
[[noreturn]] void quitProgram(ProgramState& state, Console& console, const SettingsStore& settings);
// Leaving the schema viewer: close the files and start again from nothing.
[[noreturn]] void restartProgram(ProgramState& state);

// The run control of one run: its state, its console and its settings file.
class ShellControl final : public RunControl {
public:
    ShellControl(ProgramState& state, Console& console, SettingsStore settings)
        : state_(state), console_(console), settings_(std::move(settings)) {}

    void saveForm(const SearchForm& form, int& ioErrorFlag) override;
    [[noreturn]] void quit() override { quitProgram(state_, console_, settings_); }
    [[noreturn]] void restart() override { restartProgram(state_); }

    const SettingsStore& settings() const { return settings_; }

private:
    ProgramState& state_;
    Console& console_;
    SettingsStore settings_;
};

}  // namespace dovudir
