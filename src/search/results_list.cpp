#include "search/results_list.h"

#include "state/program_state.h"

namespace dovudir {

// Until a search has run there is nothing to list: the list rows and the
// status line are blank.
void drawResultsList(ProgramState& state) {
    Screen& screen = state.screen;
    screen.setColour(1, 7);
    for (int row = 2; row <= 24; ++row) screen.writeAt(row, 27, Text(53, ' '));
    screen.setColour(7, 2);
    screen.writeAt(25, 26, Text(54, ' '));
    screen.setColour(1, 7);
}

}  // namespace dovudir
