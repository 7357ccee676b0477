#pragma once
// Texts from outside (paths, arguments, file contents) as a message may
// show them: no byte of one can move the cursor, set a title or colour the
// terminal it is printed on.

#include <string>
#include <string_view>

namespace dovudir {

// The UTF-8 text with every control made visible: C0 controls and DEL by
// their C escapes (\a \b \t \n \v \f \r \e) or as \xNN, C1 controls
// (U+0080 to U+009F) as \xNN of their code point, and each byte of invalid
// UTF-8 as \xNN. Everything else, the backslash included, is kept as it is.
std::string visibleText(std::string_view text);

}  // namespace dovudir
