#pragma once
// What the program writes on its standard streams, outside its screen.

#include <cstdio>
#include <string_view>

namespace dovudir {

// The bytes as they are.
void print(std::FILE* stream, std::string_view text);
// Each line of text as a message line on standard error ("dovudir: ..."),
// with whatever came from outside made harmless for the terminal.
void say(std::string_view text);
// --help and --version: status 1 when their text did not reach standard
// output (closed, a full disk), else 0.
int printed(std::string_view text);

}  // namespace dovudir
