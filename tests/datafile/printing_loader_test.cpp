#include "datafile/printing_loader.h"

#include <gtest/gtest.h>

#include "datafile/loader_fixture.h"
#include "search/search_progress.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

using test::FixtureBlock;
using test::LoaderFixture;
using test::positionLine;

const std::vector<Text> kFrames = {"^ frames", "E1", "^F"};

// A1's oval type set to text.
Text a1(std::string_view om) { return positionLine("A  1", ' ', ' ', ' ', om, ""); }

TEST(PrintingLoader, BlockWithoutPrintingsEndsAtOnce) {
    struct Case { const char* name; std::vector<Text> lines; } cases[] = {
        {"end mark", {"^F"}},
        {"comment and blank first", {"^ none", "", "^f"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderFixture f(kFrames, {{"1c", c.lines}});
        f.startPass("1c");
        EXPECT_EQ(f.next(), 9999);
        EXPECT_EQ(f.state().loader.readPos, f.state().loader.blockStart);
        EXPECT_EQ(f.next(), 9999);
    }
}

// A block the file ends inside, before its end mark, is a damaged file, met
// by whichever call reads there: a block cut short would otherwise give the
// printings it holds as if they were all.
TEST(PrintingLoader, ABlockTheFileEndsInsideIsDamaged) {
    struct Case { const char* name; std::vector<Text> lines; int cutBytes; int printingsBefore; } cases[] = {
        {"no end mark, end of file", {}, 0, 0},
        {"no end mark, comment only", {"^ open"}, 0, 0},
        {"cut behind a printing", {"T1", "X0", a1("1"), "T2", a1("2")}, 0, 1},
        {"cut inside a record", {"T1", "X0", a1("1"), "T2", a1("2"), "^F"}, 13, 1},
        {"cut inside a skipped printing", {"T1", "X0", a1("1"), "T2", a1("2"), "T3", "^F"}, 30, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderFixture f(kFrames, {{"1c", c.lines}});
        const auto size = static_cast<std::uint32_t>(std::filesystem::file_size(f.path()) - static_cast<unsigned>(c.cutBytes));
        std::filesystem::resize_file(f.path(), size);
        // The last case skips to printing 3, so that the skip meets the end.
        f.startPass("1c", c.printingsBefore < 0 ? 3 : 0);
        for (int n = 0; n < c.printingsBefore; ++n) EXPECT_EQ(f.next(), n + 1);
        try {
            f.next();
            ADD_FAILURE() << "the end of the file read as the end of the block";
        } catch (const DamagedRecord& damaged) {
            EXPECT_TRUE(damaged.cutShort);
            EXPECT_EQ(damaged.offset, size);
            EXPECT_EQ(damaged.cutShortText(), "the file ends inside the block of 1c, at offset " + std::to_string(size));
        }
    }
}

// A damaged record among the position lines ends the printing where it lies,
// the lines before it applied, whether those were decoded in this pass or
// kept from an earlier one, and where the block's lines are not kept at all
// (as the data tool reads them).
TEST(PrintingLoader, ADamagedPositionLineThrowsWhereItLies) {
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "lines kept" : "lines not kept");
        LoaderFixture f(kFrames, {{"1c", {"T1", "X0", a1("1"), positionLine("A  2", ' ', ' ', ' ', "2", ""), "T2", "^F"}}});
        f.state().loader.keepBlockLines = keep;
        // Behind the frame section's three lines, the block's header and three lines.
        const auto damaged = static_cast<std::uint32_t>((3 + 1 + 3) * 20);
        f.damageRecordAt(damaged);
        for (const char* pass : {"first pass", "second pass"}) {
            SCOPED_TRACE(pass);
            f.startPass("1c");
            try {
                f.next();
                ADD_FAILURE() << "the damaged record was passed";
            } catch (const DamagedRecord& d) {
                EXPECT_EQ(d.offset, damaged);
            }
            EXPECT_EQ(f.state().loader.readPos, damaged);
            EXPECT_EQ(f.state().ovals[1].om, "1");
            EXPECT_EQ(f.state().ovals[2].om, "");
        }
    }
}

TEST(PrintingLoader, ReturnsEachPrintingInTurnThenTheEndWithARewind) {
    LoaderFixture f(kFrames, {{"1c", {"^ three", "T1", "X0", a1("1"), "T2", a1("2"), "",
                                      "T3a", positionLine("A  2", ' ', ' ', ' ', "3", ""), "^F", "T4"}}});
    f.startPass("1c");
    LoaderState& loader = f.state().loader;
    const OvalTable& ovals = f.state().ovals;

    EXPECT_EQ(f.next(), 1);
    EXPECT_EQ(loader.printingLabel, "1");
    EXPECT_EQ(loader.nextLabel, "2");
    EXPECT_EQ(ovals[1].om, "1");
    EXPECT_EQ(f.next(), 2);
    EXPECT_EQ(ovals[1].om, "2");
    EXPECT_EQ(f.next(), 3);
    EXPECT_EQ(loader.printingLabel, "3a");
    EXPECT_EQ(ovals[1].om, "2");  // carried over
    EXPECT_EQ(ovals[2].om, "3");
    loader.readPos += 40;  // the end state rewinds from wherever reading stood
    EXPECT_EQ(f.next(), 9999);
    EXPECT_EQ(loader.readPos, loader.blockStart);
    EXPECT_EQ(f.next(), 9999);
    EXPECT_EQ(ovals[2].om, "3");

    // A new pass starts from the first printing again.
    f.startPass("1c");
    EXPECT_EQ(f.next(), 1);
    EXPECT_EQ(ovals[1].om, "1");
}

TEST(PrintingLoader, FastSkipFollowsOnlyTHeaders) {
    struct Call { int number; const char* om; };
    struct Case { const char* name; std::vector<Text> headers; int skipTarget; std::vector<Call> calls; } cases[] = {
        {"skip to 3", {"T1", "T2", "T3", "T4"}, 3, {{2, ""}, {3, "3"}, {4, "4"}, {9999, "4"}}},
        // Stopping at "O2" would apply printing 2 next.
        {"O passed in a skip", {"T1", "O2", "T3", "T4"}, 2, {{1, ""}, {3, "3"}, {4, "4"}, {9999, "4"}}},
        {"O starts a printing outside a skip", {"T1", "O2", "T3"}, 0, {{1, "1"}, {2, "2"}, {3, "3"}, {9999, "3"}}},
        {"lower case t is no header in a skip", {"T1", "t2", "T3"}, 3, {{1, ""}, {3, "3"}, {9999, "3"}}},
        {"skip beyond the last", {"T1", "T2"}, 10, {{1, ""}, {9999, ""}}},
        {"skip from the first header", {"T5", "T6"}, 5, {{5, "5"}, {6, "6"}, {9999, "6"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Text> lines = {"^ skip"};
        for (const Text& header : c.headers) {
            lines.push_back(header);
            lines.push_back(a1(header.substr(1)));
        }
        lines.push_back("^F");
        LoaderFixture f(kFrames, {{"1c", lines}});
        f.startPass("1c", c.skipTarget);
        for (const Call& call : c.calls) {
            EXPECT_EQ(f.next(), call.number);
            EXPECT_EQ(f.state().ovals[1].om, call.om);
        }
    }
}

TEST(PrintingLoader, NeverSkipsBeyondTheEndMark) {
    LoaderFixture f(kFrames, {{"1c", {"^F"}}, {"2c", {"T1", "^F"}}});
    f.startPass("1c", 20000);
    EXPECT_EQ(f.next(), 9999);
    EXPECT_EQ(f.state().loader.readPos, f.state().loader.blockStart);
}

TEST(PrintingLoader, PositionLinesCombineMarkAndTidy) {
    struct Case { Text line; int position; const char* om; const char* of; const char* unknown; } cases[] = {
        {positionLine("A  1", '<', ' ', ' ', "2", ""), 1, "2/", "", ""},
        {positionLine("A  2", '>', ' ', ' ', "2", "x"), 2, "/2", "/x", ""},
        {positionLine("A  4", '<', ' ', ' ', "", ""), 4, "", "", ""},
        {positionLine("A  5", ' ', ' ', ' ', "5", "f5"), 5, "5", "f5", ""},
        {positionLine("A  6", ' ', ' ', 'n', "", ""), 6, "", "ny", ""},
        {positionLine("A  7", ' ', ' ', 'n', "1", "ab"), 7, "1", "ab", ""},
        {positionLine("A  8", ' ', ' ', '?', "", ""), 8, "?", "", "?"},
        {positionLine("A  9", ' ', ' ', 'o', "2", ""), 9, "2", "", "?"},
        {positionLine("A 10", ' ', ' ', 'O', "", "x"), 10, "", "x", "?"},
        {positionLine("A 11", ' ', ' ', '!', "", ""), 11, "?", "", "?"},
        {positionLine("A 12", ' ', ' ', 'x', "", ""), 12, "", "", ""},
        {positionLine("B  1", ' ', ' ', ' ', "b", ""), 101, "b", "", ""},
        {positionLine("B100", ' ', ' ', ' ', "b", ""), 200, "b", "", ""},
        {positionLine("C  1", ' ', ' ', ' ', "c", ""), 0, "c", "", ""},
        {positionLine("  13", ' ', ' ', ' ', "z", ""), 0, "z", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(c.line));
        LoaderFixture f(kFrames, {{"1c", {"T1", c.line, "T2", "^F"}}});
        f.startPass("1c");
        EXPECT_EQ(f.next(), 1);
        const OvalEntry& e = f.state().ovals[static_cast<std::size_t>(c.position)];
        EXPECT_EQ(e.om, c.om);
        EXPECT_EQ(e.of, c.of);
        EXPECT_EQ(e.ovalUnknown, c.unknown);
    }
}

TEST(PrintingLoader, TidyUpMendsDoubleSlashesAtTheEndOfAPrinting) {
    LoaderFixture f(kFrames, {{"1c", {"T1", positionLine("A  3", '>', ' ', ' ', "3", ""),
                                      positionLine("A  3", '<', ' ', ' ', "", ""), "T2", "^F"}}});
    f.startPass("1c");
    f.next();
    EXPECT_EQ(f.state().ovals[3].om, "/3");  // "//3" before the tidy-up
    EXPECT_EQ(f.state().ovals[3].of, "");    // "/" before the tidy-up
}

// A "/" that no combine mark wrote is seen wherever it lies in a long
// printing: at its first line, at either end of a group of lines looked at
// together, and at its last. (The first printing of a pass is tidied
// whatever it holds, so the second one is looked at.)
TEST(PrintingLoader, ASlashWrittenStraightIsTidiedWhereverItLies) {
    for (int at : {1, 16, 17, 32, 33, 50}) {
        for (const bool inOf : {false, true}) {
            SCOPED_TRACE(decimal(at) + (inOf ? " of" : " om"));
            std::vector<Text> lines = {"T1", a1("1"), "T2"};
            for (int p = 1; p <= 50; ++p) {
                const bool slashed = p == at;
                const char* om = slashed && !inOf ? "5//" : "5";
                const char* of = slashed && inOf ? "ab//" : "ab";
                lines.push_back(positionLine("A" + Text(p < 10 ? "  " : " ") + decimal(p), ' ', ' ', ' ', om, of));
            }
            lines.insert(lines.end(), {"T3", "^F"});
            LoaderFixture f(kFrames, {{"1c", lines}});
            f.startPass("1c");
            EXPECT_EQ(f.next(), 1);
            EXPECT_EQ(f.next(), 2);
            const OvalEntry& e = f.state().ovals[static_cast<std::size_t>(at)];
            EXPECT_EQ(e.om, inOf ? "5" : "5/");
            EXPECT_EQ(e.of, inOf ? "ab/" : "ab");
            EXPECT_TRUE(f.state().loader.ovalsMayHoldSlash);
        }
    }
}

// A tidy-up is left out only where it would change nothing: texts made
// untidy where a joined state meets the old one, and those one tidy-up left
// untidy, are tidied at the end of the next printing that joins a state.
TEST(PrintingLoader, TidyUpIsLeftOutOnlyWhereItChangesNothing) {
    auto joined = [](const char* code, char mark, const char* om) { return positionLine(code, mark, ' ', ' ', om, ""); };
    struct Case { const char* name; std::vector<Text> first, second; std::size_t position; const char* om; } cases[] = {
        {"behind a state ending in a slash", {joined("A  3", '<', "3")}, {joined("A  3", '>', "")}, 3, "3/"},
        {"in front of a state starting with one", {joined("A  4", '>', "4")}, {joined("A  4", '<', "")}, 4, "/4"},
        {"a lone slash", {}, {joined("A  5", '<', "")}, 5, ""},
        {"left untidy, then a state joined elsewhere",
         {joined("A  3", '<', ""), joined("A  3", '<', ""), joined("A  3", '<', "")},
         {positionLine("A  9", '<', ' ', ' ', "9", "f")}, 3, ""},
        {"left untidy, nothing joined after", {joined("A  3", '<', ""), joined("A  3", '<', ""), joined("A  3", '<', "")},
         {a1("1")}, 3, "//"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Text> lines = {"T1"};
        lines.insert(lines.end(), c.first.begin(), c.first.end());
        lines.push_back("T2");
        lines.insert(lines.end(), c.second.begin(), c.second.end());
        lines.insert(lines.end(), {"T3", "^F"});
        LoaderFixture f(kFrames, {{"1c", lines}});
        f.startPass("1c");
        EXPECT_EQ(f.next(), 1);
        EXPECT_EQ(f.next(), 2);
        EXPECT_EQ(f.state().ovals[c.position].om, c.om);
    }
}

TEST(PrintingLoader, SheetCountChangesHowPositionCodesRead) {
    LoaderFixture f(kFrames, {{"1c", {"T1", "F1", positionLine(" 12", ' ', ' ', ' ', "one", ""),
                                      positionLine("B  3", ' ', ' ', ' ', "sink", ""), "F2",
                                      positionLine("B 12", ' ', ' ', ' ', "two", ""), "F7",
                                      positionLine("A 14", ' ', ' ', ' ', "big", ""), "T2", "^F"}}});
    f.startPass("1c");
    f.next();
    const OvalTable& ovals = f.state().ovals;
    EXPECT_EQ(ovals[12].om, "one");
    EXPECT_EQ(ovals[0].om, "sink");  // a sheet letter reads as no number on a one-sheet printing
    EXPECT_EQ(ovals[112].om, "two");
    EXPECT_EQ(ovals[14].om, "big");
    EXPECT_EQ(f.state().loader.sheetCount, 2);
}

TEST(PrintingLoader, SpecialPositionLines) {
    std::vector<Text> lines = {"T1", positionLine("+12`a", '<', 'T', '?', "", ""),
                               positionLine(".x7`b", ' ', '\x19', ' ', "2", "of")};
    for (int i = 3; i <= 41; ++i) lines.push_back(positionLine("+L" + decimal(i), ' ', ' ', ' ', decimal(i), ""));
    lines.insert(lines.end(), {"T2", "X0", positionLine("+new", ' ', ' ', ' ', "n", ""), "T3", "^F"});
    LoaderFixture f(kFrames, {{"1c", lines}});
    f.startPass("1c");
    f.next();
    const OvalTable& ovals = f.state().ovals;
    const FrameTable& frames = f.state().frames;
    EXPECT_EQ(f.state().loader.specialCount, 40);
    EXPECT_EQ(frames[201].rm, "12a");
    EXPECT_EQ(frames[201].orientation, "T");
    EXPECT_EQ(ovals[201].om, "?");  // the combine mark plays no part
    EXPECT_EQ(ovals[201].ovalUnknown, "?");
    EXPECT_EQ(frames[202].rm, "7b");
    EXPECT_EQ(frames[202].orientation, "\x19");
    EXPECT_EQ(ovals[202].of, "of");
    EXPECT_EQ(frames[239].rm, "L39");
    EXPECT_EQ(frames[240].rm, "L41");  // the 41st overwrote the 40th
    EXPECT_EQ(ovals[240].om, "41");

    f.next();  // "X0" empties the specials and counts them from 201 again
    EXPECT_EQ(f.state().loader.specialCount, 1);
    EXPECT_EQ(ovals[201].om, "n");
    EXPECT_EQ(frames[201].rm, "new");
    EXPECT_EQ(ovals[240].om, "");
}

TEST(PrintingLoader, InformationLinesMarkWholeSheetsUnknown) {
    struct Case { std::vector<Text> infoLines; bool sheetA, sheetB; } cases[] = {
        {{"I?", "I?"}, false, false},
        {{"I", "I", "I?"}, true, false},
        {{"I", "I", "I", "I?"}, false, true},
        {{"I", "I", "I?", "I?"}, true, true},
        {{"I", "I", "I", "I", "I?"}, false, false},
        {{"I", "I", "Ix"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.infoLines.size());
        std::vector<Text> lines = {"T1", positionLine("A 50", ' ', ' ', ' ', "a", "fa"),
                                   positionLine("B 50", ' ', ' ', ' ', "b", "fb"),
                                   positionLine("+s", ' ', ' ', ' ', "s", "")};
        lines.insert(lines.end(), c.infoLines.begin(), c.infoLines.end());
        lines.insert(lines.end(), {"T2", "I?", "I", "T3", "^F"});
        LoaderFixture f(kFrames, {{"1c", lines}});
        f.startPass("1c");
        f.next();
        const OvalTable& ovals = f.state().ovals;
        EXPECT_EQ(ovals[50].om, c.sheetA ? "?" : "a");
        EXPECT_EQ(ovals[1].ovalUnknown, c.sheetA ? "?" : "");
        EXPECT_EQ(ovals[50].of, "fa");
        EXPECT_EQ(ovals[150].om, c.sheetB ? "?" : "b");
        EXPECT_EQ(ovals[200].ovalUnknown, c.sheetB ? "?" : "");
        EXPECT_EQ(ovals[201].om, "s");
        // The count starts again at every printing.
        f.next();
        EXPECT_EQ(ovals[50].om, c.sheetA ? "?" : "a");
    }
}

TEST(PrintingLoader, ShowsProgressWhileSearching) {
    LoaderFixture f(kFrames, {{"10c", {"T1", "T9b-10xy  zz", "T3", "^F"}}});
    f.startPass("10c");
    ProgramState& s = f.state();
    Screen& screen = f.console().screen();
    s.loader.searching = 1;
    s.form.printingTo = "9";
    s.form.stampCount = 3;
    screen.setColour(1, 7);
    auto note = [&] { return cp865ToUtf8(screen.textAt(13, 1, 24)); };
    SearchProgressView progress(ScreenDisplay{screen, {}}, s.form, s.loader, s.search, s.results);
    const LoaderEvents events = watchedLoaderEvents(s.form, s.search, &progress);

    EXPECT_EQ(f.next(&events), 1);  // the first header wrote its note too, and the second overwrote it
    EXPECT_EQ(note(), "  > Søger 10c1 <        ");
    EXPECT_EQ(screen.at(13, 3).fg, 4);
    EXPECT_EQ(screen.at(13, 3).bg, 7);
    EXPECT_EQ(s.search.listStampCount, 3);
    EXPECT_EQ(f.next(&events), 9);
    EXPECT_EQ(note(), "  > Søger 10c9b-10xy    ");  // cut to 12 characters
    s.form.printingTo = "2";
    EXPECT_EQ(f.next(&events), 3);
    EXPECT_EQ(note(), "  > Søger               ");  // 3 lies beyond printingTo

    s.loader.searching = 0;
    screen.clear();
    f.startPass("10c");
    f.next(&events);
    EXPECT_EQ(note(), Text(24, ' '));
}

}  // namespace
}  // namespace dovudir
