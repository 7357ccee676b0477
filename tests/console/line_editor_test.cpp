#include <gtest/gtest.h>

#include "console/keys.h"
#include "support/scripted_console.h"

namespace dovudir {
namespace {

// The viewer asks for a printing at column 67: the line takes what fits before the right edge.
TEST(LineEditor, TakesNoMoreThanFitsOnTheRow) {
    std::vector<Key> keys(20, keys::character('7'));
    keys.push_back(keys::enter);
    ScriptedConsole console(keys);
    console.keepAllFrames();
    console.screen().moveTo(1, 67);
    EXPECT_EQ(console.readLine(), Text(13, '7'));
    for (const Screen& frame : console.frames()) EXPECT_LE(frame.cursorCol(), Screen::kCols);
    EXPECT_EQ(console.lastFrame().textAt(1, 67, 14), Text(13, '7') + " ");
}

}  // namespace
}  // namespace dovudir
