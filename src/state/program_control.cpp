#include "state/program_control.h"

#include "state/program_state.h"
#include "state/settings_file.h"

namespace dovudir {

void quitProgram(ProgramState& state) {
    saveSettings(state);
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
