#pragma once
// What the line said after a data-file error screen adds: how a user goes
// on from there.

#include <filesystem>
#include <string>

namespace dovudir {

// For a data file that is there but cannot be opened for writing: what
// happened and how to go on, in place of the screen's "not found".
std::string notWritableReport(const std::filesystem::path& folder);

// For a missing data file: where the installed demonstration data is and
// how to try it; empty when none is installed.
std::string demoDataAdvice();

// The installed demonstration data the program finds: beside the program
// (PREFIX/bin/../share/dovudir), else under the prefix it was built for;
// empty when neither is there.
std::filesystem::path installedDemoData();

}  // namespace dovudir
