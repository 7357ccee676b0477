#include "shell/program_control.h"

#include "state/program_state.h"

namespace dovudir {

void quitProgram(ProgramState& state, const SettingsStore& settings) {
    settings.save(state.form, state.ioErrorFlag);
    state.screen.setColour(1, 7);
    state.screen.clear();
    state.console.present();
    throw ProgramExit{0};
}

void restartProgram(ProgramState& state) {
    state.dataFile.close();
    throw ProgramRestart{std::move(state.unsavedForm)};
}

}  // namespace dovudir
