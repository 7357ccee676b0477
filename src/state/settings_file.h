#pragma once
// The settings file RMO-304.CFG: the search form kept between runs.

#include <filesystem>

namespace dovudir {

struct ProgramState;

// Reads the form and the saved printing range from the file. Without a
// file (ioErrorFlag set) the form gets its first-run contents and the
// result is false.
bool readSettingsFile(ProgramState& state);
// The same from a settings file kept elsewhere.
bool readSettingsFile(ProgramState& state, const std::filesystem::path& path);
void saveSettings(ProgramState& state);

}  // namespace dovudir
