#pragma once
// The search form's screen: fixed parts, the swatch and count line, fields.

namespace dovudir {

struct ProgramState;

void drawMainScreen(ProgramState& state);
void drawFormTop(ProgramState& state);
void drawFormFields(ProgramState& state);

}  // namespace dovudir
