#include "form/form_screen.h"

#include "shell/program_state.h"

namespace dovudir {

void drawMainScreen(ProgramState& state) {
    state.screen.setColour(2, 7);
    state.screen.clear();
    state.screen.setColour(1, 7);
}
void drawFormTop(ProgramState&) {}
void drawFormFields(ProgramState&) {}

}  // namespace dovudir
