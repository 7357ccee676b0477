#include "search/search.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "datafile/damaged_record.h"
#include "search/search_fixture.h"

namespace dovudir {
namespace {

using test::FormCriteria;
using test::LoaderFixture;
using test::hitLabels;
using test::positionLine;

Text cp(std::string_view utf8) { return utf8ToCp865(utf8); }

const std::vector<Text>& kFrames = test::kSampleFrames;
const std::vector<Text>& kPrintingOne = test::kSamplePrinting;

// "A1 →A5" as the labels of printing 1 of "4ø": a leading → marks a
// second-state hit.
std::string inPrintingOne(const std::string& places) {
    std::string joined;
    std::size_t start = 0;
    while (start < places.size()) {
        std::size_t end = places.find(' ', start);
        if (end == std::string::npos) end = places.size();
        std::string place = places.substr(start, end - start);
        start = end + 1;
        if (!joined.empty()) joined += "|";
        if (place.starts_with("→")) joined += "4ø1→   " + place.substr(std::string("→").size());
        else joined += "4ø1    " + place;
    }
    return joined;
}

struct FilterCase {
    const char* rule;
    FormCriteria form;
    std::string places;
};

TEST(Search, EachCriterionRuleOnOnePrinting) {
    const FilterCase cases[] = {
        {"a digit selects its column, special positions by their last digit", {.pos = "1", .rm = {"1"}}, "+"},
        {"\"n\" keeps special positions", {.pos = "n", .rm = {"1"}}, "+"},
        {"\"ø\" drops special positions", {.pos = "ø", .rm = {"1"}}, ""},
        {"\"0\" selects column 10 of both sheets", {.pos = "0", .rm = {"*"}}, "A10 B10"},
        {"\"ø\" is the top row of both sheets", {.pos = "ø", .om = {"*"}}, "A1 A2 A3? A4 A5 A10 B1 →A5"},
        {"\"n\" is the bottom row; \"*\" fails on special positions with Pos given",
         {.pos = "n", .om = {"*"}},
         "A91 A100 B95 B100"},
        {"\"*\" RM without Pos takes the labels of special positions",
         {.rm = {"*"}},
         "A1 A2 A3? A4 A9 A10 A91 B1 B10 B95 + +"},
        {"one RM character is compared with the second", {.rm = {"D"}}, "A1 A9 A10 B1"},
        {"\"5\" fits \"35\", not \"5D\"", {.rm = {"5"}}, "A4"},
        {"two RM characters are the first two", {.rm = {"5D"}}, "A1 A10 B1"},
        {"\"÷\" RM asks for no frame type", {.pos = "ø", .rm = {"÷"}}, "A5 A6 A7 A8 B2 B3 B4 B5 B6 B7 B8 B9 →A5"},
        {"OF is matched exactly", {.of = {"1.87"}}, "A1 B1"},
        {"\"*\" OF, the second state with its own OF", {.pos = "ø", .of = {"*"}}, "A1 A2 A5 A10 B1 →A5"},
        {"OM \"2\" fits \"2a\", not \"12\"; \"?\" fits with Incl.", {.om = {"2"}}, "A1 A3? A4 A10 B1 +"},
        {"and not with Excl.", {.om = {"2"}, .includeUnknownOvals = 0}, "A1 A4 A10 B1 +"},
        {"\"02\" reads as 2 but fits no \"2\": the first characters differ", {.om = {"02"}}, "A3?"},
        {"\"÷\" OM: \"?\" fits with Incl.", {.rm = {"*"}, .om = {"÷"}}, "A3? A9 B10 +"},
        {"\"÷\" OM: and not with Excl.", {.rm = {"*"}, .om = {"÷"}, .includeUnknownOvals = 0}, "A9 B10 +"},
        {"without an OM criterion \"?\" fits, Excl. or not", {.rm = {"3h"}, .includeUnknownOvals = 0}, "A3?"},
        {"the second state alone fits", {.om = {"3"}}, "A3? →A5"},
        {"orientation \"O\" is the inverted mark", {.orientation = {"O"}}, "A2"},
        {"orientation \"T\", special positions too", {.orientation = {"T"}}, "A3? B10 +"},
        {"orientation \"U\"", {.orientation = {"U"}}, "A4"},
        {"orientation \"R\" is the blank mark", {.orientation = {"R"}, .rm = {"5D"}}, "A1 A10 B1"},
        {"a pair never starts in column 10", {.stampCount = 2, .rm = {"5D"}}, "A1-2 B1-2"},
        {"pairs take no special positions", {.stampCount = 2, .rm = {"", "*"}},
         "A1-2 A2-3? A3-4? A8-9 A9-10 B9-10 B94-95"},
        {"a strip never starts in column 9 or 10", {.stampCount = 3, .rm = {"", "", "*"}},
         "A1-3? A2-4? A7-9 A8-10 B8-10 B93-95"},
        {"a group with a second state is listed again with the mark", {.stampCount = 2, .om = {"2"}},
         "A1-2 A3-4? A4-5 B1-2 →A4-5"},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.rule);
        LoaderFixture f(kFrames, {{cp("4ø"), kPrintingOne}});
        test::search(f.state(), f.console(), c.form);
        EXPECT_EQ(hitLabels(f.state()), inPrintingOne(c.places));
    }
}

TEST(Search, WithoutCriteriaEveryPositionIsListedSpecialPositionsWithoutNumbers) {
    LoaderFixture f(kFrames, {{cp("4ø"), kPrintingOne}});
    test::search(f.state(), f.console(), {});
    const std::vector<std::string> lines = test::hitLines(f.state());
    // 200 sheet positions, the second state of A5, two special positions.
    ASSERT_EQ(lines.size(), 203u);
    EXPECT_EQ(f.state().results.foundCount, 203);
    EXPECT_EQ(lines[0], "4ø1    A1      ROT  5D-4B -3h  2a-12-?  1.87-.871-");
    EXPECT_EQ(lines[99], "4ø1    A100    RRR    -5D -     9-2 -       -1.87-");
    EXPECT_EQ(lines[100], "4ø1    B1      RRR  5D-   -     2-  -   1.87-    -");
    EXPECT_EQ(lines[200], "4ø1    +       TRR  A1-B2 -     2-  -      9-    -");
    EXPECT_EQ(lines[201], "4ø1    +       RRR  B2-   -      -  -       -    -");
    EXPECT_EQ(lines[202], "4ø1→   A5      RRR    -   -     3-  -     x3-    -");
    EXPECT_EQ(test::closingLine(f.state()), "***");
}

// Frame setting 1 frames A1 only; every printing of these blocks names it
// (a printing reached by the fast skip has no earlier lines applied), so
// each lists A1 for the RM criterion "*".
const std::vector<Text> kFrameA1 = {"^ frames", "E1", positionLine("A  1", ' ', ' ', ' ', "5D", ""), "^F"};

// The printing names of the hits, "4ø1" for "4ø1     1".
std::string hitNames(const ProgramState& state) {
    std::string names;
    for (const std::string& line : test::hitLines(state)) {
        if (!names.empty()) names += " ";
        names += line.substr(0, line.find(' '));
    }
    return names;
}

TEST(Search, PrintingRangeBoundsAndTheEndOfTheScan) {
    const std::vector<test::FixtureBlock> blocks = {
        {cp("4ø"), {"T1", "X0", "F1", "R1", "T2", "R1", "T3", "R1", "T5", "R1", "T4", "R1", "^F"}},
        {cp("4s"), {"T9", "T10", "X0", "F1", "R1", "T11", "R1", "T12", "R1", "T13", "R1", "T12b", "R1", "^F"}},
    };
    struct Case {
        const char* rule;
        const char* value;
        const char* from;
        const char* to;
        const char* names;
    } cases[] = {
        {"a range of three printings", "4ø", "1", "3", "4ø1 4ø2 4ø3"},
        {"\"0\" searches from printing 1", "4ø", "0", "2", "4ø1 4ø2"},
        {"an end below the start searches the start alone", "4ø", "3", "2", "4ø3"},
        {"the first printing past the range ends the scan", "4ø", "1", "4", "4ø1 4ø2 4ø3"},
        {"the block's end ends a range that reaches past it", "4ø", "1", "9999", "4ø1 4ø2 4ø3 4ø5 4ø4"},
        {"\"4s\" up to 12 runs to the block's end without 13", "4s", "12", "12", "4s12 4s12b"},
        {"\"4s\" up to 11 ends at 12", "4s", "11", "11", "4s11"},
        {"\"4s\" up to 13 lists 13", "4s", "12", "13", "4s12 4s13 4s12b"},
        {"a range given up to 999 leaves no printing out", "4s", "12", "999", "4s12 4s13 4s12b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        LoaderFixture f(kFrameA1, blocks);
        test::search(f.state(), f.console(), {.value = c.value, .from = c.from, .to = c.to, .rm = {"*"}});
        EXPECT_EQ(hitNames(f.state()), c.names);
    }
}

TEST(Search, APrintingGivesTheSameHitsWhateverPrintingTheRangeStartsAt) {
    // Position 5's two states carry on into printing 7, which does not
    // mention it; loading for printing 7 starts at printing 6. (A printing of
    // one sheet writes its positions without the sheet letter.)
    LoaderFixture f(kFrameA1, {{cp("4ø"), {"T6", "X0", "F1", "R1", positionLine("  5", ' ', ' ', ' ', "1/3", "x1/x3"),
                                           "T7", "R1", "T8", "^F"}}});
    for (const char* from : {"7", "6"}) {
        SCOPED_TRACE(from);
        test::search(f.state(), f.console(), {.from = from, .to = "7", .om = {"*"}, .of = {"*"}});
        const std::vector<std::string> lines = test::hitLines(f.state());
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "4ø7     5      RRR    -   -     1-  -     x1-    -");
        EXPECT_EQ(lines.back(), "4ø7→    5      RRR    -   -     3-  -     x3-    -");
    }
}

TEST(Search, APrintingSearchedEarlierLeavesTheFramesOfTheNextOneAlone) {
    // Setting 2 turns setting 1's sheets half round: the inverted frame of A1
    // comes to A100 upright, and the cleared B1 and B2 come out inverted.
    const std::vector<Text> frames = {"^ frames", "E1", "F2", "X0", positionLine("A  1", ' ', test::kDown, ' ', "5D", ""),
                                      "E2", "X2", "E3", "^F"};
    LoaderFixture f(frames, {{cp("2s"), {"T3", "X0", "F2", "R1", "T4", "R2", "T5", "^F"}}});
    for (const char* from : {"4", "3"}) {
        SCOPED_TRACE(from);
        test::search(f.state(), f.console(), {.value = "2s", .from = from, .to = "4", .rm = {"*"}});
        const std::vector<std::string> lines = test::hitLines(f.state());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "2s4    A100    ROO  5D-   -      -  -       -    -");
    }
    EXPECT_EQ(f.state().frames[100].orientation, " ") << "the table keeps the codes the frame reader wrote";
}

TEST(Search, ThePosition94FaultOf16OerePrinting8IsCorrected) {
    LoaderFixture f(kFrameA1, {{cp("16ø"), {"T8", "X0", "F1", positionLine(" 94", ' ', ' ', ' ', "1", "106"), "T9", "^F"}}});
    test::search(f.state(), f.console(), {.value = "16ø", .from = "8", .to = "8", .of = {"1.87"}});
    EXPECT_EQ(hitNames(f.state()), "16ø8");
    test::search(f.state(), f.console(), {.value = "16ø", .from = "8", .to = "8", .of = {"106"}});
    EXPECT_EQ(f.state().results.foundCount, 0);
}

TEST(Search, AValueWithoutABlockFindsNothing) {
    LoaderFixture f(kFrameA1, {{cp("4ø"), {"T1", "X0", "F1", "R1", "^F"}}});
    test::search(f.state(), f.console(), {.value = "5ø"});
    EXPECT_EQ(f.state().results.foundCount, 0);
    EXPECT_EQ(f.state().results.listedCount, 1);
    EXPECT_EQ(test::closingLine(f.state()), "***");
    EXPECT_EQ(f.state().loader.searching, 0);
}

// Two states at every position of sheet A, stated anew in each printing.
std::vector<Text> twoStatePrintings(int printings) {
    std::vector<Text> lines = {"X0", "F2"};
    for (int n = 1; n <= printings; ++n) {
        lines.push_back("T" + decimal(n));
        for (int p = 1; p <= 100; ++p) lines.push_back(positionLine("A" + padRight(decimal(p), 3), ' ', ' ', ' ', "1/2", ""));
    }
    lines.push_back("^F");
    return lines;
}

TEST(Search, ThreeHundredLinesAreKeptAndEveryHitIsCounted) {
    struct Case {
        const char* rule;
        const char* value;
        const char* to;
        int found;
        const char* closing;
    } cases[] = {
        {"300 hits end with ***", "3ø", "2", 300, "***"},
        {"301 hits show the cut", "4ø", "2", 301, "(max 300 vises)"},
        {"more hits than 16 bits count", "8ø", "121", 121 * 300, "(max 300 vises)"},
    };
    const std::vector<test::FixtureBlock> blocks = {
        // 200, then 100 positions.
        {cp("3ø"), {"T1", "X0", "F2", "T2", "F1", "^F"}},
        // 200, then 100 and one special position.
        {cp("4ø"), {"T1", "X0", "F2", "T2", "F1", positionLine("+A1", ' ', ' ', ' ', "", ""), "^F"}},
        {cp("8ø"), twoStatePrintings(121)},
    };
    LoaderFixture f({"^ frames", "E1", "^F"}, blocks);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        test::search(f.state(), f.console(), {.value = c.value, .from = "1", .to = c.to});
        const ResultState& results = f.state().results;
        EXPECT_EQ(results.foundCount, c.found);
        EXPECT_EQ(results.listedCount, 301);
        EXPECT_EQ(test::closingLine(f.state()), c.closing);
    }
}

TEST(Search, TheBlockIsLocatedOnceForTwoSearchesOfOneValue) {
    LoaderFixture f(kFrameA1, {{cp("4ø"), {"T1", "X0", "F1", "R1", "T2", "^F"}}});
    const FormCriteria form{.from = "1", .to = "9", .rm = {"*"}};
    test::search(f.state(), f.console(), form);
    EXPECT_EQ(hitNames(f.state()), "4ø1 4ø2");

    // Rewritten in place: another block now stands where the "4ø" block
    // began, and the "4ø" block lies behind it. Where things stood in the
    // old file says nothing of the new one.
    test::writeLoaderDataFile(f.path(), kFrameA1,
                                 {{cp("5ø"), {"T7", "X0", "F1", "R1", "T8", "^F"}},
                                  {cp("4ø"), {"T3", "X0", "F1", "R1", "T4", "^F"}}});
    test::search(f.state(), f.console(), form);
    EXPECT_EQ(hitNames(f.state()), "4ø3 4ø4") << "a changed file is looked in afresh";
    test::search(f.state(), f.console(), {.value = "5ø", .from = "1", .to = "9", .rm = {"*"}});
    test::search(f.state(), f.console(), form);
    EXPECT_EQ(hitNames(f.state()), "4ø3 4ø4") << "after another value the block is looked for again";
}

// What a search read is kept for the next only while the file is unchanged:
// rewritten in place with the same size, moments later, it is read again.
TEST(Search, TheNextSearchSeesTheFileRewrittenInPlaceWithTheSameSize) {
    LoaderFixture f(kFrameA1, {{cp("4ø"), {"T1", "X0", "F1", "R1", "T2", "^F"}}});
    const FormCriteria form{.from = "1", .to = "9", .rm = {"*"}};
    test::search(f.state(), f.console(), form);
    EXPECT_EQ(hitNames(f.state()), "4ø1 4ø2");
    const auto size = std::filesystem::file_size(f.path());
    test::writeLoaderDataFile(f.path(), kFrameA1, {{cp("4ø"), {"T3", "X0", "F1", "R1", "T4", "^F"}}});
    ASSERT_EQ(std::filesystem::file_size(f.path()), size);
    test::search(f.state(), f.console(), form);
    EXPECT_EQ(hitNames(f.state()), "4ø3 4ø4");
}

// Once the file has settled, the next search takes every line from what the
// last one kept. It lists what a search reading the file lists: the tables
// carry on from printing to printing, split states and all. (The searches
// are compared from the second on: the tables also carry on from one search
// into the next, and the first starts from empty ones.)
TEST(Search, ASearchFromTheKeptLinesListsWhatOneFromTheFileLists) {
    std::vector<Text> block(kPrintingOne.begin(), kPrintingOne.end() - 2);  // all but "T2", "^F"
    for (const Text& line : std::vector<Text>{
             "T2", "R1", positionLine("A  7", ' ', ' ', ' ', "4/6", "x4/x6"), positionLine("A  1", '<', ' ', ' ', "7", "y7"),
             positionLine("B 95", '>', ' ', 'n', "", ""), "X2", positionLine(".B3", ' ', ' ', ' ', "1", ""),
             "T3", "X0", "F1", positionLine("  5", ' ', ' ', ' ', "8", "1//2"), positionLine(" 12", ' ', ' ', '?', "", ""),
             "T4", "^F"})
        block.push_back(line);
    LoaderFixture f(kFrames, {{cp("4ø"), block}, {cp("5ø"), {"T1", "X0", "F1", "R1", positionLine("  3", ' ', ' ', ' ', "2", ""), "T2", "^F"}}});
    const FormCriteria all{.from = "1", .to = "9", .om = {"*"}};
    test::search(f.state(), f.console(), all);

    // Lines are kept from one search to the next only once the file has
    // settled: the second search reads it again, the third reads nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(3200));
    test::search(f.state(), f.console(), all);
    const std::vector<std::string> fromTheFile = test::hitLines(f.state());
    ASSERT_GT(fromTheFile.size(), 15u);
    const std::uint64_t readsBefore = f.state().recordCache.readsAsked();
    test::search(f.state(), f.console(), all);
    EXPECT_EQ(f.state().recordCache.readsAsked(), readsBefore) << "every line was kept";
    EXPECT_EQ(test::hitLines(f.state()), fromTheFile);

    // Another value's block takes the place of this one's kept lines.
    test::search(f.state(), f.console(), {.value = "5ø", .from = "1", .to = "9", .om = {"*"}});
    EXPECT_EQ(hitNames(f.state()), "5ø1 5ø2");
    test::search(f.state(), f.console(), all);
    EXPECT_EQ(test::hitLines(f.state()), fromTheFile);
}

TEST(Search, ADamagedRecordInTheBlockEndsTheSearch) {
    LoaderFixture f(kFrameA1, {{cp("4ø"), {"T1", "X0", "F1", "R1", "T2", "T3", "^F"}}});
    // Four frame records and the block header come first; "T2" is the block's sixth line.
    const std::uint32_t damagedAt = (4 + 1 + 5) * 20;
    {
        std::fstream file(f.path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(damagedAt + 19);
        file.put('A');
    }
    try {
        test::search(f.state(), f.console(), {.to = "3"});
        FAIL() << "the search must give up on a damaged record";
    } catch (const DamagedRecord& damaged) {
        EXPECT_EQ(damaged.offset, damagedAt);
    }
}

}  // namespace
}  // namespace dovudir
