#pragma once
// The data-file error screens: the only screens with words on them that
// end the program.

#include <string_view>

namespace dovudir {

class Console;
struct DamagedRecord;
struct ProgramState;

// Beeps, clears in light grey on black, writes message at row 2 and the key
// prompt at row 4, waits for one key and ends the program with status 1.
// Nothing is saved on the way out. A note, when given, follows the message
// on the line said on standard error, not on the screen.
[[noreturn]] void showDataFileError(ProgramState& state, Console& console, std::string_view message,
                                    std::string_view note = {});

// The damaged-file screen ("Error 3") for a record the reader gave up on.
[[noreturn]] void showDamagedFileScreen(ProgramState& state, Console& console, const DamagedRecord& damaged);

}  // namespace dovudir
