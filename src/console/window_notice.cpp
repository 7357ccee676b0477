#include "console/window_notice.h"

#include "console/screen.h"

namespace dovudir {

std::string windowTooSmallText(int cols, int rows) {
    return "Vinduet er for lille: mindst " + std::to_string(Screen::kCols) + " x " + std::to_string(Screen::kRows) +
           ", nu " + std::to_string(cols) + " x " + std::to_string(rows) + " \xE2\x80\x93 gør det større (Ctrl-C: slut)";
}

}  // namespace dovudir
