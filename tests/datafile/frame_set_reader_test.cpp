#include "datafile/frame_set_reader.h"

#include <gtest/gtest.h>

#include "datafile/loader_fixture.h"
#include "datafile/loader_lines.h"
#include "datafile/record_codec.h"
#include "datafile/printing_loader.h"
#include "datafile/value_pass.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

using test::FixtureBlock;
using test::LoaderFixture;
using test::positionLine;

Text frameLine(std::string_view code, std::string_view rm, char mark = ' ') {
    return positionLine(code, ' ', ' ', mark, rm, "");
}

// Records 0-8.
const std::vector<Text> kFrames = {
    "^ frames", "E1", frameLine("A  1", "1"), "E5", frameLine("A  1", "5a", '?'), frameLine("B  1", "5b"),
    "E7",       frameLine("A  1", "7"),       "^F",
};

// One printing per frame-setting line, then one more to end the last.
std::vector<Text> printingsNaming(const std::vector<Text>& settings) {
    std::vector<Text> lines;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        lines.push_back("T" + decimal(static_cast<int>(i) + 1));
        lines.push_back("R" + settings[i]);
    }
    lines.push_back("T99");
    lines.push_back("^F");
    return lines;
}

// A printing naming the setting already loaded leaves the reader behind the
// next header; the next setting is then read first under the old name, and
// again after the trip back to the start. A setting whose lines clear the
// sheets and give their sheet count first ends the same both times; any
// other must show the lines applied twice.
TEST(FrameSetReader, ASettingReadAgainAfterTheTripEndsAsTheLinesGiveIt) {
    struct Case {
        const char* name;
        std::vector<Text> setting2;
        int position;
        const char* rm;
    } cases[] = {
        {"cleared first", {"X0", positionLine("A  1", '<', ' ', ' ', "2", "")}, 1, "2/"},
        {"not cleared", {positionLine("A  1", '<', ' ', ' ', "2", "")}, 1, "2/2/1"},
        {"sheet count behind a position line", {"X0", frameLine("  5", "s"), "F1"}, 5, "s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Text> frames = {"^ frames", "E1", "F2", "X0", frameLine("A  1", "1"), "E2"};
        frames.insert(frames.end(), c.setting2.begin(), c.setting2.end());
        for (const char* line : {"E3", "X0", "^F"}) frames.emplace_back(line);
        LoaderFixture f(frames, {{"1c", printingsNaming({"1", "1", "2"})}});
        f.startPass("1c");
        for (int printing : {1, 2, 3}) EXPECT_EQ(f.next(), printing);
        EXPECT_EQ(f.state().loader.frameSetLoaded, "2");
        EXPECT_EQ(f.state().frames[static_cast<std::size_t>(c.position)].rm, c.rm);
    }
}

// An emptying line leaves empty every entry of the sheets that no later
// line of its setting sets, whether the setting ends, moves the sheets or
// builds on an entry next; the entries set hold what their lines give.
TEST(FrameSetReader, AnEmptyingLineEmptiesWhatNoLaterLineSets) {
    struct Case {
        const char* name;
        std::vector<Text> setting2;  // behind "X0" and a line setting A 91 to "c"
        int position;
        const char* rm;
    } cases[] = {
        {"the setting ends", {}, 100, ""},
        {"the setting ends, the line set", {}, 91, "c"},
        {"row 10 turned", {"X9"}, 91, ""},
        {"row 10 turned, the line moved", {"X9"}, 100, "c"},
        {"built on", {positionLine("A100", '>', ' ', ' ', "d", "")}, 100, "/d"},
        {"set again after a second emptying", {"X0", frameLine("A100", "e")}, 91, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Text> frames = {"^ frames", "E1", "F2", frameLine("A 91", "a"), frameLine("A100", "b", '?'),
                                    "E2", "X0", frameLine("A 91", "c")};
        frames.insert(frames.end(), c.setting2.begin(), c.setting2.end());
        for (const char* line : {"E3", "^F"}) frames.emplace_back(line);
        LoaderFixture f(frames, {{"1c", printingsNaming({"1", "2"})}});
        f.startPass("1c");
        f.next();
        EXPECT_EQ(f.state().frames[100].rm, "b");
        f.next();
        const FrameEntry& e = f.state().frames[static_cast<std::size_t>(c.position)];
        EXPECT_EQ(e.rm, c.rm);
        if (std::string_view(c.rm).empty()) {
            EXPECT_EQ(e.rf + e.frameMark + e.frameUnknown + e.orientation, "");
        }
    }
}

// A damaged record ends the pass inside a setting: the entries its emptying
// line emptied are empty, those its lines set before the damage are set.
TEST(FrameSetReader, ADamagedRecordLeavesTheEmptiedEntriesEmpty) {
    const std::vector<Text> frames = {"^ frames", "E1", "F2", frameLine("A  1", "a"), frameLine("A  2", "b"),
                                      "E2", "X0", frameLine("A  1", "c"), frameLine("A  2", "x"), "E3", "^F"};
    const std::uint32_t damaged = LoaderFixture::frameLineOffset(8);
    LoaderFixture f(frames, {{"1c", printingsNaming({"1", "2"})}});
    f.startPass("1c");
    f.next();
    f.damageRecordAt(damaged);
    f.state().recordCache.forget();
    try {
        f.next();
        ADD_FAILURE() << "the damaged record was passed";
    } catch (const DamagedRecord& d) {
        EXPECT_EQ(d.offset, damaged);
    }
    EXPECT_EQ(f.state().frames[1].rm, "c");
    EXPECT_EQ(f.state().frames[2].rm, "");
    EXPECT_EQ(f.state().frames[2].rf, "");
}

TEST(FrameSetReader, SuffixesNameTheSheetThatServesAsSheetA) {
    struct Case { const char* name; const char* wanted; int useB; const char* rmA; const char* markA; } cases[] = {
        {"5", "5", 0, "5a", "?"},
        {"5A", "5", 0, "5a", "?"},
        {"5B", "5", 1, "5b", " "},
        {"5BA", "5", 1, "5b", " "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderFixture f(kFrames, {{"1c", printingsNaming({c.name})}});
        f.startPass("1c");
        EXPECT_EQ(f.next(), 1);
        const LoaderState& loader = f.state().loader;
        EXPECT_EQ(loader.frameSetName, c.name);
        EXPECT_EQ(loader.frameSetWanted, c.wanted);
        EXPECT_EQ(loader.frameSetLoaded, "5");
        EXPECT_EQ(loader.useSheetBFrames, c.useB);
        const FrameEntry& a1 = f.state().frames[1];
        EXPECT_EQ(a1.rm, c.rmA);
        EXPECT_EQ(a1.frameMark, c.markA);
        EXPECT_EQ(a1.frameUnknown, "?");  // sheet A keeps its own
        EXPECT_EQ(f.state().frames[101].rm, "5b");
    }
}

// Sheet B standing in for sheet A holds for the printing that asks for it;
// a later printing naming the plain setting gets the setting's own sheet A.
TEST(FrameSetReader, SheetAComesBackAfterSheetBStoodInForIt) {
    struct Case { std::vector<Text> settings; const char* rmA; } cases[] = {
        {{"5B", "5"}, "5a"},
        {{"5B", "5A"}, "5a"},
        {{"5B", "5B"}, "5b"},
        {{"5", "5B"}, "5b"},
        {{"5B", "7", "5"}, "5a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings.back() + " after " + c.settings.front());
        LoaderFixture f(kFrames, {{"1c", printingsNaming(c.settings)}});
        f.startPass("1c");
        for (std::size_t i = 0; i < c.settings.size(); ++i) f.next();
        EXPECT_EQ(f.state().frames[1].rm, c.rmA);
        EXPECT_EQ(f.state().frames[101].rm, "5b");
    }
}

TEST(FrameSetReader, PrintingThreeAOfTwoSkillingReadsItsSettingAfresh) {
    struct Case { const char* value; const char* loadedAfter3a; } cases[] = {{"2s", ""}, {"1c", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        LoaderFixture f(kFrames, {{c.value, {"T2", "R5", "T3a", "R5", "T3b", "^F"}}});
        f.startPass(c.value);
        f.next();
        EXPECT_EQ(f.state().loader.frameSetLoaded, "5");
        f.next();
        EXPECT_EQ(f.state().loader.frameSetLoaded, c.loadedAfter3a);
    }
}

TEST(FrameSetReader, FetchesForwardAfterARewindAndAcrossTheWrap) {
    LoaderFixture f(kFrames, {{"1c", printingsNaming({"5", "1", "7", "5", "5", "7"})},
                              {"2c", printingsNaming({"5"})}, {"3c", printingsNaming({"1"})}});
    f.startPass("1c");
    LoaderState& loader = f.state().loader;
    const FrameTable& frames = f.state().frames;
    struct Step { int number; const char* rm; } steps[] = {
        {1, "5a"},  // forward from the start of the file
        {2, "1"},   // back after passing it
        {3, "7"},   // the last setting, ended by the wrap
        {4, "5a"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.number);
        EXPECT_EQ(f.next(), step.number);
        EXPECT_EQ(frames[1].rm, step.rm);
        EXPECT_EQ(loader.frameSetLoaded, loader.frameSetWanted);
        EXPECT_EQ(loader.frameResumeLine.substr(0, 1), "E");
    }

    // The same setting again: nothing is read, the frame-setting line itself
    // becomes the resume line.
    const auto position = loader.frameReadPos;
    EXPECT_EQ(f.next(), 5);
    EXPECT_EQ(loader.frameReadPos, position);
    EXPECT_EQ(trimRight(loader.frameResumeLine), "R5");
    EXPECT_EQ(loader.frameResumePending, 1);
    // The next run resumes with that line, which means nothing to it.
    EXPECT_EQ(f.next(), 6);
    EXPECT_EQ(frames[1].rm, "7");
    EXPECT_EQ(loader.frameSetLoaded, "7");

    // A new pass forgets the resume line: reading goes on behind the header
    // the reader stopped at (its lines count for the setting read before),
    // and the next setting can lie across the wrap.
    f.startPass("2c");
    EXPECT_EQ(f.next(), 1);
    EXPECT_EQ(frames[1].rm, "5a");
    EXPECT_EQ(loader.frameReadPos, LoaderFixture::frameLineOffset(7));
    f.startPass("3c");
    EXPECT_EQ(f.next(), 1);
    EXPECT_EQ(frames[1].rm, "1");
    EXPECT_EQ(loader.frameSetLoaded, "1");
    EXPECT_EQ(loader.frameReadPos, LoaderFixture::frameLineOffset(4));
}

TEST(FrameSetReader, ReadsFramePositionLines) {
    const std::vector<Text> frames = {
        "^ frames",
        "E1",
        "M2",
        "F1",
        positionLine(" 12", ' ', 'T', '*', "3`1", "rf 12 "),
        "F2",
        positionLine("B 12", ' ', '\x19', '?', "5`D", "ab"),
        positionLine("A  3", ' ', ' ', ' ', "5D`", ""),
        positionLine("A  4", ' ', 'U', 'o', "`5`D", ""),
        positionLine("A  5", ' ', ' ', ' ', "a", ""),
        positionLine("A  5", '<', ' ', ' ', "b", ""),
        positionLine("A  6", ' ', ' ', ' ', "a", ""),
        positionLine("A  6", '>', ' ', ' ', "b", ""),
        positionLine("  7", ' ', ' ', '?', "c", ""),
        "E2",
        "X2",
        "^F",
    };
    LoaderFixture f(frames, {{"1c", printingsNaming({"1", "2"})}});
    f.startPass("1c");
    f.next();
    const FrameTable& t = f.state().frames;
    struct Case { int p; const char* rm; const char* orientation; const char* rf; const char* mark; const char* unknown; } cases[] = {
        {12, "3h", "T", "rf 12 ", "*", ""},
        {112, "5D", "\x19", "ab    ", "?", "?"},
        {3, "5D`", " ", "      ", " ", ""},
        {4, "5`D", "U", "      ", "o", "?"},
        {5, "b/a", " ", "      ", " ", ""},
        {6, "a/b", " ", "      ", " ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        const FrameEntry& e = t[static_cast<std::size_t>(c.p)];
        EXPECT_EQ(e.rm, c.rm);
        EXPECT_EQ(e.orientation, c.orientation);
        EXPECT_EQ(e.rf, c.rf);
        EXPECT_EQ(e.frameMark, c.mark);
        EXPECT_EQ(e.frameUnknown, c.unknown);
    }
    EXPECT_EQ(t[0].frameUnknown, "?");  // the sink took the line without a sheet letter
    EXPECT_EQ(t[0].rm, "");
    EXPECT_EQ(f.state().loader.marginSide, 2);
    EXPECT_EQ(f.state().loader.frameSheetCount, 2);

    f.next();  // setting 2 turns setting 1's sheets half round
    EXPECT_EQ(t[89].rm, "3h");
    EXPECT_EQ(t[89].orientation, "U");
    EXPECT_EQ(t[12].rm, "");
}

// Every mark a line can hold is kept as written, and the unknown ones give
// the position its "?".
TEST(FrameSetReader, MarksOfEveryCharacter) {
    std::vector<Text> frames = {"^ frames", "E1", "F2"};
    std::vector<char> marks;
    for (int c = 32; c <= 126; ++c) marks.push_back(static_cast<char>(c));
    marks.push_back(static_cast<char>(kOeByte));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const Text number = decimal(static_cast<int>(i) + 1);
        frames.push_back(positionLine("A" + Text(3 - number.size(), ' ') + number, ' ', ' ', marks[i], "1", ""));
    }
    for (const char* line : {"E2", "^F"}) frames.emplace_back(line);
    LoaderFixture f(frames, {{"1c", printingsNaming({"1"})}});
    f.startPass("1c");
    f.next();
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(marks[i])));
        const FrameEntry& e = f.state().frames[i + 1];
        EXPECT_EQ(e.frameMark, Text(1, marks[i]));
        EXPECT_EQ(e.frameUnknown, isUnknownMark(marks[i]) ? "?" : "");
    }
}

// Settings the frame section does not hold, in sections of several shapes.
TEST(FrameSetReader, GivesUpOnAMissingSettingWithoutHanging) {
    const std::vector<Text> headerFirst = {"E1", frameLine("A  1", "1"), "E5", frameLine("A  1", "5"),
                                           "E7", frameLine("A  1", "7"), "^F"};
    struct Case {
        const char* name;
        std::vector<Text> frames;
        std::vector<Text> settings;  // the last one is missing
        std::vector<const char*> rmBeforeIt;
        const char* settingAfter;  // one the section holds, read after giving up
        const char* rmAfter;
    } cases[] = {
        {"between two", kFrames, {"6"}, {}, "5", "5a"},
        {"beyond the last", kFrames, {"9"}, {}, "5", "5a"},
        {"below the first", kFrames, {"0"}, {}, "7", "7"},
        {"same number, other text", kFrames, {"5c"}, {}, "1", "1"},
        {"after a found one", kFrames, {"7", "8"}, {"7"}, "1", "1"},
        {"no setting header at all", {"^ frames", "M1", frameLine("A  1", "x"), "^F"}, {"5"}, {}, nullptr, nullptr},
        {"only an end mark", {"^F"}, {"5"}, {}, nullptr, nullptr},
        {"a header at record 0, once passed", headerFirst, {"5", "1"}, {"5"}, "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Text> settings = c.settings;
        settings.push_back(c.settings.back());  // named twice in a row
        if (c.settingAfter) settings.push_back(c.settingAfter);
        LoaderFixture f(c.frames, {{"1c", printingsNaming(settings)}});
        ProgramState& s = f.state();
        f.startPass("1c");
        std::vector<Text> missing;
        LoaderEvents events;
        events.frameSetMissing = [&](std::string_view name) { missing.emplace_back(name); };
        for (const char* rm : c.rmBeforeIt) {
            f.next(&events);
            EXPECT_EQ(s.frames[1].rm, rm);
        }
        f.next(&events);
        EXPECT_EQ(s.loader.printingNumber, static_cast<int>(c.settings.size()));
        EXPECT_EQ(s.frames[1].rm, "");
        EXPECT_EQ(s.frames[101].rm, "");
        EXPECT_EQ(s.loader.frameSetLoaded, c.settings.back());
        EXPECT_EQ(trimRight(s.loader.frameResumeLine), "R" + c.settings.back());
        const auto position = s.loader.frameReadPos;
        f.next(&events);  // named again: costs nothing
        EXPECT_EQ(s.loader.frameReadPos, position);
        EXPECT_EQ(missing, std::vector<Text>{c.settings.back()});
        if (c.settingAfter) {
            f.next(&events);
            EXPECT_EQ(s.frames[1].rm, c.rmAfter);
            EXPECT_EQ(missing.size(), 1u);
        }
        EXPECT_EQ(s.ioErrorFlag, 0);  // never read beyond the frame section
    }
}

// The skip to a setting the section does not hold takes the name of the
// last header it passes round to the start: one without a name leaves the
// lines in front of the first header outside any setting, however often the
// skip has passed it before.
TEST(FrameSetReader, TheLastHeaderPassedBeforeTheEndMarkNamesWhatIsCarriedRound) {
    const std::vector<Text> frames = {"F1", "E1", "F2", frameLine("A  1", "1"), "E", frameLine("A  1", "b"), "^F"};
    LoaderFixture f(frames, {{"1c", printingsNaming({"5", "1", "6"})}});
    f.startPass("1c");
    for (int printing : {1, 2, 3}) EXPECT_EQ(f.next(), printing);
    EXPECT_EQ(f.state().loader.frameSetLoaded, "6");
    EXPECT_EQ(f.state().loader.frameSheetCount, 2);
}

// A frame section without its end mark, with nothing behind it, ends at the
// end of the file.
// A frame section the file ends inside, before its end mark, is a damaged
// file, whether the setting asked for is the last or none at all; an empty
// file holds no block for the loader to read.
TEST(FrameSetReader, ASectionTheFileEndsInsideIsDamaged) {
    struct Case { const char* name; std::vector<Text> frames; const char* wanted; } cases[] = {
        {"the last setting", {"^ frames", "E1", frameLine("A  1", "1"), "E2", frameLine("A  1", "2")}, "2"},
        {"a setting it does not hold", {"^ frames", "E1", frameLine("A  1", "1"), "E2", frameLine("A  1", "2")}, "3"},
        {"an empty file", {}, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderFixture f(c.frames, {});
        const auto size = static_cast<std::uint32_t>(std::filesystem::file_size(f.path()));
        f.state().loader.frameSetWanted = c.wanted;
        try {
            loadFrameSet(f.state().dataFile, f.state().recordCache, f.state().loader, f.state().frames, f.state().ioErrorFlag);
            ADD_FAILURE() << "the end of the file read as the end of the section";
        } catch (const DamagedRecord& damaged) {
            EXPECT_TRUE(damaged.cutShort);
            EXPECT_EQ(damaged.cutShortText(), "the file ends inside the frame section, at offset " + std::to_string(size));
        }
        f.startPassFound("1c");
        EXPECT_EQ(f.next(), 9999);
    }
}

// Records passed over unread in effect are still read whole: a damaged one
// ends the pass, whether the fast skip of a block or the frame reader's skip
// to a later setting passes it.
TEST(FrameSetReader, ARecordDamagedInsideASkipEndsThePass) {
    // The block opens at record 9 (behind kFrames), its lines from record 10.
    const std::vector<Text> block = {"T1", "X0", positionLine("A  1", ' ', ' ', ' ', "2", "a"), "T2", "T3", "R7",
                                     "T4", "^F"};
    struct Case { const char* what; std::uint32_t damaged; int skipTarget; } cases[] = {
        {"fast skip over printing 1", 12 * 20, 3},
        {"frame skip from setting 1 to 7", 4 * 20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoaderFixture f(kFrames, {{"1c", block}});
        f.damageRecordAt(c.damaged);
        f.startPass("1c", c.skipTarget);
        try {
            while (f.next() != kEndOfBlockNumber) {
            }
            ADD_FAILURE() << "the damaged record was passed";
        } catch (const DamagedRecord& damaged) {
            EXPECT_EQ(damaged.offset, c.damaged);
        }
    }
}

}  // namespace
}  // namespace dovudir
