#pragma once
// The results list at the right of the main screen.

#include "state/result_state.h"
#include "text/cp865.h"

namespace dovudir {

class Screen;

// Draws the list's 23 lines and its status line from the result state, the
// lines with the stamp count of the search that made them; a running search
// says so on the status line.
void drawResultsList(Screen& screen, const ResultState& results, int listStampCount, bool searching);

// The rows that show the lines first to last (those of them in view), then
// the status line: for frames in which no other line can have changed.
void drawResultsLines(Screen& screen, const ResultState& results, int listStampCount, bool searching, int first,
                      int last);

// One frame orientation code of a line as its glyph, at the write position:
// "R" ↑, "O" ↓, "T" and "U" as themselves, anything else a blank.
void drawOrientationGlyph(Screen& screen, char code, bool tonedDown);

}  // namespace dovudir
