#pragma once
// The settings file RMO-304.CFG: the search form kept between runs.

namespace dovudir {

struct ProgramState;

void loadSettings(ProgramState& state);
void saveSettings(ProgramState& state);

}  // namespace dovudir
