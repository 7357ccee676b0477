#pragma once
// A command-line text as a code page 865 text, whole or not at all: a
// criterion that lost a character would search for something else.

#include <string>
#include <string_view>

#include "text/cp865.h"

namespace dovudir {

// Throws UsageError naming option when text is not valid UTF-8 or holds a
// character code page 865 has no byte for.
Text argumentText(std::string_view option, const std::string& text);

}  // namespace dovudir
