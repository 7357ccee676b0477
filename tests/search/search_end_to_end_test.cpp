#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "support/scripted_console.h"
#include "datafile/record_reader.h"
#include "form/key_loop.h"
#include "search/results_list_view.h"
#include "search/search.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "form/form_screen.h"
#include "shell/program.h"
#include "shell/startup_form.h"
#include "support/settings_helpers.h"
#include "state/program_state.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"

namespace dovudir {
namespace {

using test::TempDir;
using test::TmuxSession;

const std::filesystem::path kDemoData = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
const std::string kProgram = std::string(DOVUDIR_BUILD_DIR) + "/dovudir";

// The hits of the form its settings file holds, found by the same search
// in this process.
int expectedCount(const TempDir& dir) {
    ScriptedConsole console;
    ProgramState state(dir.path());
    state.dataFile.open(state.dataFilePath(), DataFile::Mode::readOnly);
    test::loadStartupForm(state, console);
    snapPrintingRange(state.form);
    searchOnConsole(state, console);
    return state.results.foundCount;
}

// One row of the pane with its colour escapes, the list's cursor mark blanked.
std::string colouredLine(const TmuxSession& tmux, int row) {
    std::istringstream pane(tmux.captureWithEscapes());
    std::string line;
    for (int n = 0; n < row && std::getline(pane, line); ++n) {
    }
    const std::string mark = "►";
    if (auto at = line.find(mark); at != std::string::npos) line.replace(at, mark.size(), " ");
    return line;
}

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Polls until the list's cursor mark stands on the screen row.
bool waitForMarkOn(const TmuxSession& tmux, int row) {
    for (int tries = 0; tries < 100; ++tries) {
        if (holds(tmux.line(row), "█►")) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// A first start shows the info page; any key leads on to the form.
bool passTheInfoPage(TmuxSession& tmux) {
    if (!tmux.waitForText("Press any key to continue")) return false;
    tmux.sendKeys({"Space"});
    return tmux.waitForText("Værdi");
}

TEST(SearchEndToEnd, TheFirstStartSearchAndTheListKeys) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    std::filesystem::copy_file(kDemoData, dir / "RMO-304.DAT");
    TmuxSession tmux({kProgram}, dir.path());
    ASSERT_TRUE(passTheInfoPage(tmux)) << tmux.capture();

    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("Del Nedton")) << tmux.capture();
    EXPECT_TRUE(holds(tmux.line(25), " " + std::to_string(expectedCount(dir)) + " fundet")) << tmux.capture();
    EXPECT_TRUE(holds(tmux.line(2), "█►4ø65")) << tmux.capture();
    EXPECT_TRUE(holds(tmux.line(13), "<Retur> Søg")) << tmux.capture();

    // A single stamp fills several pages; the settings file follows the form.
    tmux.sendKeys({"F1", "Enter"});
    ASSERT_TRUE(tmux.waitForText("PgDn Næste")) << tmux.capture();
    const int found = expectedCount(dir);
    EXPECT_TRUE(holds(tmux.line(25), " " + std::to_string(found) + " fundet")) << tmux.capture();
    EXPECT_TRUE(holds(dir.read("RMO-304.CFG"), "\",1\r\n")) << dir.read("RMO-304.CFG");
    const std::string firstLine = tmux.line(2);

    tmux.sendKeys({"PageDown"});
    ASSERT_TRUE(tmux.waitForText("PgUp Foregående")) << tmux.capture();
    EXPECT_NE(tmux.line(2), firstLine);
    tmux.sendKeys({"End"});
    ASSERT_TRUE(tmux.waitForText(found > 300 ? "(max 300 vises)" : "***")) << tmux.capture();
    EXPECT_FALSE(holds(tmux.line(25), "PgDn Næste")) << tmux.capture();
    tmux.sendKeys({"Home"});
    ASSERT_TRUE(tmux.waitForLine(2, firstLine)) << tmux.capture();

    // Del tones the line down and moves on; Ins brings it back.
    const std::string normal = colouredLine(tmux, 2);
    tmux.sendKeys({"Delete"});
    ASSERT_TRUE(waitForMarkOn(tmux, 3)) << tmux.capture();
    EXPECT_NE(colouredLine(tmux, 2), normal);
    tmux.sendKeys({"Up"});
    ASSERT_TRUE(waitForMarkOn(tmux, 2)) << tmux.capture();
    tmux.sendKeys({"Insert"});
    ASSERT_TRUE(waitForMarkOn(tmux, 3)) << tmux.capture();
    EXPECT_EQ(colouredLine(tmux, 2), normal);

    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0) << tmux.capture();
}

// The form and the list after the search its settings file holds, as the
// program's own screen has them.
Screen programScreen(const TempDir& dir) {
    ScriptedConsole console;
    ProgramState state(dir.path());
    Screen& screen = console.screen();
    setProgramPalette(screen);
    state.dataFile.open(state.dataFilePath(), DataFile::Mode::readOnly);
    test::loadStartupForm(state, console);
    openMainScreen(state, screen);
    drawFormTop(screen, state.form);
    drawFormFields(screen, state.form);
    snapPrintingRange(state.form);
    searchOnConsole(state, console);
    drawResultsList(screen, state.results, state.search.listStampCount, false);
    return screen;
}

// A single stamp on the form and in the list: the terminal shows what the
// program's screen shows, except that the hidden columns (text in the
// background's colour) are blanks there, so a selection cannot copy them.
TEST(SearchEndToEnd, HiddenStampColumnsReachTheTerminalAsBlanks) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    std::filesystem::copy_file(kDemoData, dir / "RMO-304.DAT");
    TmuxSession tmux({kProgram}, dir.path());
    ASSERT_TRUE(passTheInfoPage(tmux)) << tmux.capture();
    tmux.sendKeys({"F1", "Enter"});
    ASSERT_TRUE(tmux.waitForText("PgDn Næste")) << tmux.capture();

    const Screen screen = programScreen(dir);
    // The areas with hidden columns: the form's stamp rows and the list.
    struct Area {
        int firstRow, lastRow, firstCol, lastCol;
    };
    const Area areas[] = {{5, 9, 1, 24}, {2, 24, 27, 79}};
    for (const Area& area : areas) {
        int hidden = 0;
        for (int row = area.firstRow; row <= area.lastRow; ++row) {
            Text shown = utf8ToCp865(tmux.line(row));
            shown.resize(Screen::kCols, ' ');
            for (int col = area.firstCol; col <= area.lastCol; ++col) {
                SCOPED_TRACE(testing::Message() << "row " << row << " col " << col);
                const Cell& cell = screen.at(row, col);
                const bool isHidden = screen.palette(cell.fg) == screen.palette(cell.bg);
                const auto want = static_cast<unsigned char>(isHidden ? ' ' : cell.ch);
                auto got = static_cast<unsigned char>(shown[static_cast<std::size_t>(col - 1)]);
                if (got == 16) got = ' ';  // the key loop's marker
                ASSERT_EQ(got, want) << tmux.capture();
                hidden += isHidden && cell.ch != ' ' ? 1 : 0;
            }
        }
        // The program's screen does hold text there: stamps 2 and 3 of the
        // form, other positions' data in the list.
        EXPECT_GT(hidden, 0) << "rows from " << area.firstRow;
    }
    tmux.sendKeys({"Escape"});
    EXPECT_EQ(tmux.waitForExit(), 0) << tmux.capture();
}

TEST(SearchEndToEnd, ADamagedRecordInTheSearchedBlockShowsErrorThree) {
    DOVUDIR_SKIP_WITHOUT_TMUX();
    ASSERT_TRUE(std::filesystem::exists(kDemoData));
    TempDir dir;
    std::filesystem::copy_file(kDemoData, dir / "RMO-304.DAT");
    std::uint32_t blockStart = 0;
    {
        ProgramState state(dir.path());
        state.dataFile.open(state.dataFilePath(), DataFile::Mode::readOnly);
        blockStart = locateValueBlock(state.dataFile, state.recordCache, state.ioErrorFlag, "4ø"_cp).value_or(0);
        ASSERT_NE(blockStart, 0u);
    }
    // Start-up reads no block; the search reads this record of "4ø" first thing.
    std::string bytes = dir.read("RMO-304.DAT");
    bytes[blockStart + 19] ^= 1;
    dir.write("RMO-304.DAT", bytes);

    TmuxSession tmux({kProgram}, dir.path());
    ASSERT_TRUE(passTheInfoPage(tmux)) << tmux.capture();
    tmux.sendKeys({"Enter"});
    ASSERT_TRUE(tmux.waitForText("Error 3: Data-file RMO-304.DAT is corrupt")) << tmux.capture();
    tmux.sendKeys({"Space"});
    EXPECT_EQ(tmux.waitForExit(), 1) << tmux.capture();
}

}  // namespace
}  // namespace dovudir
