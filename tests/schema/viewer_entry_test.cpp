// The viewer opened on the printing a settings file names.

#include <gtest/gtest.h>

#include <chrono>

#include "console/keys.h"
#include "support/form_harness.h"
#include "text/text_helpers.h"

namespace dovudir::test {
namespace {

struct OutOfTime {};

// Stops a run that still draws a second after it began, so that a viewer
// that never ends its loading fails here instead of holding the test.
class OneSecondConsole : public ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;
    void present() override {
        ScriptedConsole::present();
        if (std::chrono::steady_clock::now() - start_ > std::chrono::seconds(1)) throw OutOfTime{};
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// "4ø" with printing 1, the joint printing 4-5, which the file holds as 4,
// and printing 6; position 1 shows which one is loaded.
constexpr std::string_view kSource =
    "^ frames\nE1\nA  1      1A\n^F\n"
    "[value 4ø]\nT1\nX0\nA  1      1\nT4\nA  1      4\nT6\nA  1      6\n^F\n";

std::string settingsLine(std::string_view printing) {
    std::string line = "\"4\x9B\",\"" + std::string(printing) + "\",\"130\"";
    for (int item = 4; item <= 18; ++item) line += ",\"\xFA\"";
    return line + ",1\r\n";
}

TEST(ViewerEntry, OpensOnThePrintingTheSettingsName) {
    struct Case {
        std::string_view printing;  // as saved
        std::string_view title;     // row 1 without its trailing blanks
        std::string_view cell;      // position 1's OM, which has no mark
    };
    const Case cases[] = {
        // No printing of the block is reached: the skip passes them all.
        {"1e5", "          4 øre tryk 1e5 A-ark  Ovalskema OM/OF"_cp, " ·  "_cp},
        // The second of a joint printing is shown as the joint printing.
        {"5", "          4 øre tryk 4-5 A-ark  Ovalskema OM/OF"_cp, " 4  "_cp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printing);
        TempDir dir;
        writeDataFile(dir, kSource);
        dir.write("RMO-304.CFG", settingsLine(c.printing));
        OneSecondConsole console({keys::altS});
        try {
            EXPECT_FALSE(runWholeProgram(console, dir));
        } catch (const OutOfTime&) {
            ADD_FAILURE() << "the viewer was still loading after a second";
            continue;
        }
        const Screen& screen = console.lastFrame();
        EXPECT_EQ(trimRight(screen.rowText(1)), Text(c.title));
        EXPECT_EQ(screen.textAt(3, 11, 4), Text(c.cell));
    }
}

}  // namespace
}  // namespace dovudir::test
