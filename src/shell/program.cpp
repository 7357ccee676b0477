#include "shell/program.h"

#include "form/form_screen.h"
#include "form/key_loop.h"
#include "shell/program_control.h"
#include "shell/program_state.h"
#include "shell/settings.h"

namespace dovudir {

void runProgram(ProgramState& state) {
    loadSettings(state);
    drawMainScreen(state);
    runKeyLoop(state);
}

void quitProgram(ProgramState& state) {
    saveSettings(state);
    state.screen.setColour(1, 7);
    state.screen.clear();
    state.console.present();
    throw ProgramExit{0};
}

void restartProgram(ProgramState& state) {
    state.dataFile.close();
    throw ProgramRestart{};
}

int runDovudir(Console& console, const std::filesystem::path& workDir) {
    for (;;) {
        ProgramState state(console, workDir);
        try {
            runProgram(state);
        } catch (const ProgramRestart&) {
            continue;
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
    }
}

}  // namespace dovudir
