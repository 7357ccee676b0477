#include "search/search_progress.h"

#include <gtest/gtest.h>

#include "search/results_list_view.h"
#include "search/search_fixture.h"

namespace dovudir {
namespace {

using test::FormCriteria;
using test::LoaderFixture;

// The progress frames draw only the rows that can have changed since the
// last frame; every frame must still show what drawing the whole list shows.
TEST(SearchProgress, EveryFrameShowsTheWholeListAsItStands) {
    // The upper rows: 20 hits in a two-sheet printing, 10 in a one-sheet one.
    const std::vector<test::FixtureBlock> blocks = {
        {utf8ToCp865("3ø"), {"T1", "X0", "F2", "T2", "F1", "T3", "F2", "T4", "F1", "T5", "F2", "^F"}},
    };
    struct Case {
        const char* name;
        FormCriteria form;
    } cases[] = {
        {"the list fills over three frames", {.value = "3ø", .from = "1", .to = "4", .pos = "ø"}},
        {"a shorter list over a longer one", {.value = "3ø", .from = "4", .to = "4", .pos = "ø"}},
        {"past 300 lines", {.value = "3ø", .from = "1", .to = "5"}},
    };
    LoaderFixture f({"^ frames", "E1", "^F"}, blocks);
    ProgramState& state = f.state();
    Screen& screen = f.console().screen();
    // What a screen before the search left in the list's place.
    screen.setColour(4, 3);
    for (int row = 2; row <= 25; ++row) screen.writeAt(row, 20, Text(60, 'x'));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::fillForm(state, f.console(), c.form);
        snapPrintingRange(state.form);
        int frames = 0;
        auto check = [&] {
            ++frames;
            Screen whole = screen;
            drawResultsList(whole, state.results, state.search.listStampCount, state.loader.searching);
            EXPECT_TRUE(whole.cells() == screen.cells()) << "frame " << frames;
        };
        SearchProgressView progress(ScreenDisplay{screen, check}, state.form, state.loader, state.search, state.results);
        runFormSearch(state, &progress);
        EXPECT_GT(frames, 1);
    }
}

}  // namespace
}  // namespace dovudir
