#include "search/results_list_view.h"

#include <gtest/gtest.h>

#include "console/keys.h"
#include "search/search_fixture.h"
#include "support/form_harness.h"

namespace dovudir {
namespace {

using test::FormHarness;

// A form harness whose data file is the sample printing of "4ø" and whose
// form searches printing 1.
struct ListHarness : FormHarness {
    ListHarness() {
        test::writeLoaderDataFile(state.dataFilePath(), test::kSampleFrames,
                                     {{utf8ToCp865("4ø"), test::kSamplePrinting}});
        standardForm(1);
        state.form.printingTo = "1";
    }
    // Rows first to last of the list, columns 26 to 79, text and colours.
    std::vector<std::string> text(int first, int last) const { return cut(test::textPicture(console.lastFrame(), first, last)); }
    std::vector<std::string> colours(int first, int last) const {
        std::vector<std::string> rows;
        for (const std::string& row : test::colourPicture(console.lastFrame(), first, last))
            rows.push_back(row.substr(25, 54) + "/" + row.substr(81 + 25, 54));
        return rows;
    }
    static std::vector<std::string> cut(std::vector<std::string> rows) {
        for (std::string& row : rows) {
            // Columns 26 to 79 of a UTF-8 row: skip 25 characters, keep 54.
            std::size_t at = 0;
            for (int n = 0; n < 25; ++n) at = nextChar(row, at);
            std::size_t end = at;
            for (int n = 0; n < 54; ++n) end = nextChar(row, end);
            row = row.substr(at, end - at);
        }
        return rows;
    }
    static std::size_t nextChar(const std::string& s, std::size_t at) {
        do ++at;
        while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80);
        return at;
    }
};

TEST(ResultsList, APairSearchWithTonedDownLinesUnknownOvalsAndEveryOrientation) {
    ListHarness harness;
    SearchForm& form = harness.state.form;
    form.stampCount = 2;
    form.stamps[0].pos = form.stamps[1].pos = utf8ToCp865("ø");
    form.stamps[0].frameType = "*";
    // Into the list on its first line, then the fifth and sixth toned down.
    harness.press({keys::enter, keys::down, keys::down, keys::down, keys::down, keys::del, keys::del});
    // The third stamp's columns carry data but are hidden in colour 7; "?"
    // of a shown stamp stands out in colour 5 unless its line is toned down.
    EXPECT_EQ(harness.text(2, 10), (std::vector<std::string>{
        " 4ø1    A1-2    ↑↓  5D-4B -3h  2a-12-?  1.87-.871-    ",
        " 4ø1    A2-3?   ↓T  4B-3h -35  12-? -2  .871-    -    ",
        " 4ø1    A3-4?   TU  3h-35 -     ?-2 -1      -    -x1  ",
        " 4ø1    A4-5    U↑  35-   -     2-1 -       -x1  -    ",
        " 4ø1    A9-10   ↑↑  6D-5D1-      -2 -       -5   -    ",
        " 4ø1    B1-2    ↑↑  5D-   -     2-  -   1.87-    -    ",
        "►4ø1→   A4-5    U↑  35-   -     2-3 -       -x3  -    ",
        " ***                                                  ",
        "                                                      ",
    }));
    EXPECT_EQ(harness.colours(2, 9), (std::vector<std::string>{
        ".111....1111....14..11111.777..1111177..1111111117..../777777777777777777777777777777777777777777777777777777",
        ".111....11111...49..11111.777..1115.77..11111....7..../777777777777777777777777777777777777777777777777777777",
        ".111....11111...94..11111.7.....511.77......1....777../777777777777777777777777777777777777777777777777777777",
        ".111....1111....41..111...7.....111.7.......111..7..../777777777777777777777777777777777777777777777777777777",
        ".333....33333...33..3333337......33.7.......33...7..../777777777777777777777777777777777777777777777777777777",
        ".333....3333....33..333...7.....33..7...33333....7..../777777777777777777777777777777777777777777777777777777",
        "11111...1111....41..111...7.....111.7.......111..7..../777777777777777777777777777777777777777777777777777777",
        ".111................................................../777777777777777777777777777777777777777777777777777777",
    }));
    EXPECT_EQ(harness.text(25, 25), (std::vector<std::string>{" 7 fundet                                  Del Nedton "}));
    EXPECT_EQ(harness.colours(25, 25), (std::vector<std::string>{
        ".7.777777..................................777.777777./222222222222222222222222222222222222222222222222222222"}));
}

// The 54 columns of the status line with texts placed at screen columns.
std::string statusLine(std::initializer_list<std::pair<int, std::string>> texts) {
    Text line(54, ' ');
    for (const auto& [col, utf8] : texts) {
        const Text text = utf8ToCp865(utf8);
        line.replace(static_cast<std::size_t>(col - 26), text.size(), text);
    }
    return cp865ToUtf8(line);
}

TEST(ResultsList, StatusLine) {
    struct Case {
        const char* name;
        int found, listed, listTop, searching;
        std::string want;
    } cases[] = {
        {"before the first search", -1, -1, 0, 0, statusLine({})},
        {"no hits", 0, 1, 0, 0, statusLine({{26, " Ingen fundet "}})},
        {"23 hits need no paging", 23, 24, 0, 0, statusLine({{26, " 23 fundet"}, {69, "Del Nedton"}})},
        {"24 hits, first page", 24, 25, 0, 0, statusLine({{26, " 24 fundet"}, {57, "PgDn Næste"}, {69, "Del Nedton"}})},
        {"24 hits, last page", 24, 25, 2, 0, statusLine({{26, " 24 fundet"}, {40, "PgUp Foregående"}, {69, "Del Nedton"}})},
        {"a middle page", 400, 301, 100, 0,
         statusLine({{26, " 400 fundet"}, {40, "PgUp Foregående"}, {57, "PgDn Næste"}, {69, "Del Nedton"}})},
        {"more hits than 16 bits count", 36300, 301, 0, 0,
         statusLine({{26, " 36300 fundet"}, {57, "PgDn Næste"}, {69, "Del Nedton"}})},
        {"while searching", 5, 0, 0, 1, statusLine({{26, " Søger"}, {33, " 5 fundet"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        harness.standardForm();
        ResultState& results = harness.state.results;
        results.foundCount = c.found;
        results.listedCount = c.listed;
        results.listTop = c.listTop;
        harness.state.loader.searching = c.searching;
        drawResultsList(harness.console.screen(), harness.state.results, harness.state.search.listStampCount, harness.state.loader.searching);
        EXPECT_EQ(cp865ToUtf8(harness.console.screen().textAt(25, 26, 54)), c.want);
        EXPECT_EQ(harness.console.screen().at(25, 30).bg, 2);
        EXPECT_EQ(harness.console.screen().foreground(), 1);
        EXPECT_EQ(harness.console.screen().background(), 7);
    }
}

TEST(ResultsList, ListKeysOnTheLinesOfASearch) {
    using namespace keys;
    // 203 hits and the closing line: the last page starts at line 182.
    struct Case {
        const char* name;
        KeyScript keys;
        int row, listTop;
        std::vector<int> tonedDown;
    } cases[] = {
        {"Return puts the cursor on the first line", {enter}, 1, 0, {}},
        {"PgDn scrolls by 20", {enter, pageDown, pageDown}, 1, 40, {}},
        {"Down on the last row scrolls", {enter, pageDown, down, down, down, down, down, down, down, down, down, down,
                                          down, down, down, down, down, down, down, down, down, down, down, down, down},
         23, 21, {}},
        {"End shows the last page, the cursor above the closing line", {enter, end, down, down, down, down, down, down,
                                          down, down, down, down, down, down, down, down, down, down, down, down, down,
                                          down, down, down, down, down, down},
         22, 181, {}},
        {"Home shows the first page", {enter, end, home}, 1, 0, {}},
        {"Del tones down and moves on, Ins restores", {enter, del, del, up, insert}, 3, 0, {1}},
        {"Del on the last hit line stays there", {enter, end, down, down, down, down, down, down, down, down, down,
                                          down, down, down, down, down, down, down, down, down, down, down, down, del},
         22, 181, {203}},
        {"Left goes back to the form", {enter, left}, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListHarness harness;
        harness.placeCursor(2, 2);
        harness.press(c.keys);
        const FormCursor& cursor = harness.state.cursor;
        if (c.row == 0) {
            EXPECT_EQ(cursor.cursorCol, 2);
            EXPECT_EQ(cursor.cursorRow, 2);
        } else {
            EXPECT_EQ(cursor.cursorCol, 4);
            EXPECT_EQ(cursor.cursorRow, c.row);
        }
        EXPECT_EQ(harness.state.results.listTop, c.listTop);
        std::vector<int> toned;
        for (int n = 1; n <= harness.state.results.listedCount; ++n)
            if (harness.state.results.entryNormal[static_cast<std::size_t>(n)] == 0) toned.push_back(n);
        EXPECT_EQ(toned, c.tonedDown);
    }
}

TEST(ResultsList, AfterTheInfoScreenTheLinesStayButDoNotScrollUntilTheNextSearch) {
    using namespace keys;
    ListHarness harness;
    harness.press({enter, pageDown, altI, " ", pageDown, down, down});
    EXPECT_EQ(harness.state.results.listTop, 0);
    EXPECT_EQ(harness.state.cursor.cursorRow, 1);
    EXPECT_EQ(harness.text(2, 2), (std::vector<std::string>{"►4ø1    A1      ↑   5D-4B -3h  2a-12-?  1.87-.871-    "}));
    EXPECT_EQ(harness.text(25, 25).front().substr(0, 11), " 203 fundet");

    harness.press({enter, pageDown});
    EXPECT_EQ(harness.state.results.listTop, 20);
}

TEST(ResultsList, TheColumnsOfAPairStayShownUntilASingleStampIsSearched) {
    using namespace keys;
    ListHarness harness;
    harness.state.form.stampCount = 2;
    // Character 24 of a line, the second stamp's frame type, at column 49.
    auto secondStampColour = [&] { return harness.console.lastFrame().at(2, 49).fg; };
    harness.press({enter});
    EXPECT_EQ(secondStampColour(), 1);
    harness.press({f1});
    EXPECT_EQ(harness.state.form.stampCount, 1);
    EXPECT_EQ(secondStampColour(), 1);
    harness.press({enter});
    EXPECT_EQ(secondStampColour(), 7);
}

TEST(ResultsList, HitsAppearWhileTheSearchRuns) {
    ListHarness harness;
    harness.console.keepAllFrames();
    harness.press({keys::enter});
    std::vector<const Screen*> searching;
    for (const Screen& frame : harness.console.frames())
        if (frame.textAt(25, 26, 6) == " S\x9Bger") searching.push_back(&frame);
    // One frame at each printing header: the block's first, the one that
    // ends printing 1, and the end mark.
    ASSERT_EQ(searching.size(), 3u);
    EXPECT_EQ(cp865ToUtf8(searching[1]->textAt(13, 3, 20)), "> Søger 4ø1 <       ");
    EXPECT_EQ(searching[1]->at(13, 3).fg, 4);
    EXPECT_EQ(searching[1]->textAt(2, 27, 9), Text(9, ' '));
    EXPECT_EQ(cp865ToUtf8(searching[2]->textAt(13, 3, 20)), "> Søger             ");
    EXPECT_EQ(cp865ToUtf8(searching[2]->textAt(2, 27, 9)), "4ø1    A1");
    EXPECT_EQ(searching[2]->textAt(25, 32, 13), "  203 fundet ");
    // When it is over the note reads as before the search.
    EXPECT_EQ(cp865ToUtf8(harness.console.lastFrame().textAt(13, 3, 22)), "<Retur> Søg           ");
}

}  // namespace
}  // namespace dovudir
