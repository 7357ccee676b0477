#include "shell/program_control.h"

#include "console/console.h"
#include "state/program_state.h"

namespace dovudir {

void quitProgram(ProgramState& state, Console& console, const SettingsStore& settings) {
    settings.save(state.form, state.ioErrorFlag);
    console.screen().setColour(1, 7);
    console.screen().clear();
    console.present();
    throw ProgramExit{0};
}

void restartProgram(ProgramState& state) {
    state.dataFile.close();
    throw ProgramRestart{std::move(state.unsavedForm)};
}

}  // namespace dovudir
