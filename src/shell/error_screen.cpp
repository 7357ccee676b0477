#include "shell/error_screen.h"

#include "console/console.h"
#include "datafile/damaged_record.h"
#include "state/run_control.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

void showDataFileError(ProgramState& state, Console& console, std::string_view message, std::string_view note) {
    Screen& screen = console.screen();
    console.beep();
    screen.setColour(7, 0);
    screen.clear();
    screen.writeAt(2, 1, message);
    screen.writeAt(4, 1, "  Press any key ");
    screen.placeCursor(screen.writeRow(), screen.writeCol());
    // The line said again on standard error once the terminal is back.
    state.errorLine = note.empty() ? Text(message) : trimRight(message) + Text(note);
    state.saveFormOnSignal = false;  // nothing is saved on the way out
    console.readKey();
    throw ProgramExit{1};
}

void showDamagedFileScreen(ProgramState& state, Console& console, const DamagedRecord& damaged) {
    // A file cut short has no record to show: the screen says it is corrupt,
    // the line on standard error where it ends.
    if (damaged.cutShort)
        showDataFileError(state, console, "  Error 3: Data-file RMO-304.DAT is corrupt  ", ": " + damaged.cutShortText());
    // The sum and the stored byte side by side tell a maintainer which way
    // the record is off.
    showDataFileError(state, console, "  Error 3: Data-file RMO-304.DAT is corrupt  " + Text(" ") +
                                 decimal(damaged.computedSum) + " " + Text(1, static_cast<char>(damaged.storedByte)));
}

}  // namespace dovudir
