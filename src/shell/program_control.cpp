#include "shell/program_control.h"

#include "console/console.h"
#include "state/program_state.h"

namespace dovudir {

void saveFormOrNote(ProgramState& state, const SettingsStore& settings, const SearchForm& form) {
    state.unsavedNote = settings.save(form, state.ioErrorFlag).value_or("");
}

void quitProgram(ProgramState& state, Console& console, const SettingsStore& settings) {
    saveFormOrNote(state, settings, state.form);
    console.screen().setColour(1, 7);
    console.screen().clear();
    console.present();
    throw ProgramExit{0};
}

void ShellControl::saveForm(const SearchForm& form, int& ioErrorFlag) {
    saveFormOrNote(state_, settings_, form);
    ioErrorFlag = state_.ioErrorFlag;
}

void restartProgram(ProgramState& state) {
    state.dataFile.close();
    throw ProgramRestart{std::move(state.unsavedForm)};
}

}  // namespace dovudir
