#include "shell/error_screen.h"

#include "shell/program_control.h"
#include "shell/program_state.h"

namespace dovudir {

void showDataFileError(ProgramState& state, std::string_view message) {
    Screen& screen = state.screen;
    state.console.beep();
    screen.setColour(7, 0);
    screen.clear();
    screen.writeAt(2, 1, message);
    screen.writeAt(4, 1, "  Press any key ");
    screen.placeCursor(screen.writeRow(), screen.writeCol());
    state.console.readKey();
    throw ProgramExit{1};
}

}  // namespace dovudir
