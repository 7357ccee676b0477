#pragma once
// The program's name and version, as the form and both programs' --version
// show them.

#include <string_view>

namespace dovudir {

// The program's name and version, as the form shows it.
inline constexpr std::string_view kVersionText = "DOVUDIR Version 3.04";
// What --version prints after the program's name (both programs).
inline constexpr std::string_view kVersionNumber = "3.04";
inline constexpr std::string_view kLicenceLines =
    "Copyright (c) 2026 dovudir-holdet\n"
    "License: Expat (MIT) <https://spdx.org/licenses/MIT.html>\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace dovudir
