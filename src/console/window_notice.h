#pragma once
// The one line a console shows instead of the picture while its window is
// smaller than the screen.

#include <string>

namespace dovudir {

// In UTF-8: the dash is not in code page 865. Every other key waits for the
// window to fit, so the line says what to do and how to leave, in 80 columns.
std::string windowTooSmallText(int cols, int rows);

}  // namespace dovudir
