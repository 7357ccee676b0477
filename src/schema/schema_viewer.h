#pragma once
// The per-printing sheet schemas.

namespace dovudir {

struct ProgramState;
class RunControl;

// What opening the viewer does to the state, the settings saved: the oval
// schema of sheet A, or of the single sheet, of form.printingFrom snapped to
// the first of a joint printing; the frame setting is read anew.
void openSchemaView(ProgramState& state);

// The keys A, B, O and R: each true when the viewer draws the schema again,
// which is always but for A and B on a single sheet.
bool chooseSheetA(ProgramState& state);
bool chooseSheetB(ProgramState& state);
bool showOvals(ProgramState& state);
bool showFrames(ProgramState& state);

// Shows the schemas of the form's value; never returns: leaving it starts
// the program again, which reloads the form saved on entry.
[[noreturn]] void runSchemaViewer(ProgramState& state, RunControl& control);

}  // namespace dovudir
