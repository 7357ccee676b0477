#include "form/key_loop.h"

#include "console/keys.h"
#include "shell/program.h"
#include "shell/program_state.h"

namespace dovudir {

// Until the form is built: wait for keys, Esc quits.
void runKeyLoop(ProgramState& state) {
    for (;;)
        if (state.console.readKey() == keys::esc) quitProgram(state);
}

void resetStampRows(ProgramState& state) {
    for (StampRow& stamp : state.form.stamps) {
        stamp.pos = stamp.frameOrientation = stamp.frameType = stamp.ovalType = stamp.ofCode = Text("·"_cp);
    }
}

}  // namespace dovudir
