#pragma once
// The settings file RMO-304.CFG: the search form kept between runs.

namespace dovudir {

struct ProgramState;

// Reads the form and the saved printing range from the file. Without a
// file (ioErrorFlag set) the form gets its first-run contents and the
// result is false.
bool readSettingsFile(ProgramState& state);
void saveSettings(ProgramState& state);

}  // namespace dovudir
