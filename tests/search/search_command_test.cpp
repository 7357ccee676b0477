// dovudir-data search against the results list of the program.

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "form/key_loop.h"
#include "search/result_line.h"
#include "support/scripted_console.h"
#include "search/search_fixture.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace dovudir {
namespace {

using test::FormCriteria;
using test::TempDir;
using test::cellsOf;

struct ToolRun {
    int status = -1;
    std::vector<std::string> out;
    std::string err;
};

// dovudir-data search in dir with the words of args as its arguments.
ToolRun runSearchTool(const TempDir& dir, const std::string& args) {
    const test::ChildResult child =
        test::runChild(test::commandLine(DOVUDIR_BUILD_DIR "/dovudir-data", "search " + args), dir.path());
    ToolRun run;
    run.status = child.status;
    std::istringstream out(child.out);
    for (std::string line; std::getline(out, line);) run.out.push_back(line);
    run.err = child.err;
    return run;
}

const std::filesystem::path kDemoData = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";

// A list line as the list shows it: the columns of stamps outside the
// group, and characters 19 and 55, blank.
std::string shownPart(const std::string& utf8, int stampCount) {
    return cp865ToUtf8(trimRight(test::withHiddenColumnsBlank(utf8ToCp865(utf8), stampCount)));
}

TEST(SearchCommand, PrintsTheLinesOfTheListThenEveryHitPast300) {
    ASSERT_TRUE(std::filesystem::exists(kDemoData)) << "the build writes the demonstration data";
    struct Case {
        const char* name;
        std::string args;
        FormCriteria form;  // the same search typed into the form
    } cases[] = {
        {"the form of a first start", "--value 4ø --from 65 --to 70 --stamps 2 --rm D,A",
         {.from = "65", .to = "70", .stampCount = 2, .rm = {"D", "A"}}},
        {"every position of every printing", "--value 4ø", {.to = "130"}},
        {"a joint printing snapped, a strip at column 3, Excl.",
         "--value 8ø --from 10 --to 12 --stamps 3 --pos 3 --om ·,*,2 --exclude-unknown",
         {.value = "8ø", .from = "10", .to = "12", .stampCount = 3, .pos = "3", .om = {"", "*", "2"},
          .includeUnknownOvals = 0}},
        {"orientation and OF, without marks", "--value 2s --orientation O --of - --rm *",
         {.value = "2s", .to = "9", .orientation = {"O"}, .rm = {"*"}, .of = {"÷"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::copy_file(kDemoData, dir / "demo.dat");
        const ToolRun run = runSearchTool(dir, "demo.dat " + c.args);
        ASSERT_EQ(run.status, 0) << run.err;

        ScriptedConsole console;
        ProgramState state(dir.path());
        ASSERT_TRUE(state.dataFile.open(dir / "demo.dat", DataFile::Mode::readOnly));
        test::fillForm(state, console, c.form);
        snapPrintingRange(state.form);
        searchOnConsole(state, console);
        std::vector<std::string> listed = test::hitLines(state);
        for (std::string& line : listed) line = shownPart(line, c.form.stampCount);
        const int found = state.results.foundCount;

        ASSERT_EQ(run.out.size(), static_cast<std::size_t>(found) + 2);
        EXPECT_EQ(std::vector<std::string>(run.out.begin(), run.out.begin() + static_cast<long>(listed.size())), listed);
        EXPECT_EQ(run.out[run.out.size() - 2], "***") << "every hit is printed";
        EXPECT_EQ(run.out.back(), std::to_string(found) + " fundet");
    }
}

// A saved form is the same search as its fields given as options; an
// option beside it overrides its one field.
TEST(SearchCommand, ASettingsFileSearchesWhatItsFormHolds) {
    TempDir dir;
    std::filesystem::copy_file(kDemoData, dir / "demo.dat");
    const std::string none = "\"\xfa\",";  // "·", code page 865
    std::string line = "\"4\x9b\",\"65\",\"70\",";  // 4ø
    for (int i = 0; i < 9; ++i) line += none;
    line += "\"D\",\"A\"," + none + none + none + none + "2\r\n";
    dir.write("saved.cfg", line);
    struct Case {
        const char* settings;
        const char* options;
    } cases[] = {
        {"--settings saved.cfg", "--value 4ø --from 65 --to 70 --stamps 2 --rm D,A"},
        {"--settings=saved.cfg --stamps 1 --to 66", "--value 4ø --from 65 --to 66 --rm D"},
        {"--settings saved.cfg --format tsv --exclude-unknown", "--value 4ø --from 65 --to 70 --stamps 2 --rm D,A --format tsv --exclude-unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        const ToolRun saved = runSearchTool(dir, std::string("demo.dat ") + c.settings);
        const ToolRun given = runSearchTool(dir, std::string("demo.dat ") + c.options);
        ASSERT_EQ(saved.status, 0) << saved.err;
        EXPECT_GT(saved.out.size(), 2U);
        EXPECT_EQ(saved.out, given.out);
    }
    const ToolRun missing = runSearchTool(dir, "demo.dat --settings none.cfg");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("--settings: cannot open none.cfg: No such file or directory"), std::string::npos);
}

TEST(SearchCommand, RefusesWhatTheFormWouldNotHoldAndReportsDamage) {
    TempDir dir;
    const std::vector<Text> frames = {"^ frames", "E1", test::positionLine("A  1", ' ', ' ', ' ', "5D", ""), "^F"};
    test::writeLoaderDataFile(dir / "data.dat", frames, {{utf8ToCp865("4ø"), {"T1", "X0", "F1", "R1", "T2", "^F"}}});
    std::string damaged = dir.read("data.dat");
    // The block's fifth line, "T2", after four frame records and the header.
    damaged[180 + 19] ^= 1;
    dir.write("damaged.dat", damaged);
    struct Case {
        const char* args;
        int status;
        const char* message;
    } cases[] = {
        {"data.dat --value 4o --rm *", 0, ""},
        // Each criterion is typed as keys: these keys stand for "*", and RM takes "d" as "D".
        {"data.dat --value 4ø --rm '", 0, ""},
        {"data.dat --value 4ø --rm (", 0, ""},
        {"data.dat --value 4ø --rm |", 0, ""},
        {"data.dat --value 4ø --rm \\", 0, ""},
        {"data.dat --value 4ø --rm \"", 0, ""},
        {"data.dat --value 4ø --rm 5d", 0, ""},
        {"data.dat --value 6s", 2, "unknown value \"6s\""},
        {"data.dat --value 4ø --rm 5d7", 2, "--rm: the form does not hold \"5d7\""},
        {"data.dat --value 4ø --of -5", 2, "--of: the form does not hold \"-5\""},
        {"data.dat --value 4ø --stamps 3 --pos 9", 2, "--pos: the form does not hold \"9\""},
        {"data.dat --value 4ø --from 200", 2, "--from: the form does not hold \"200\""},
        {"data.dat --value 4ø --from 2 --to 1", 2, "--to 1 is below --from 2"},
        {"data.dat --value 4ø --from -5", 2, "--from: the form does not hold \"-5\""},
        {"data.dat --value=4ø --om \xff", 2, "--om: not valid UTF-8"},
        {"data.dat --value 4ø --rm D€", 2, "--rm D€: \"€\" is no code page 865 character"},
        {"data.dat --value 4ø --value 4ø", 2, "--value given twice"},
        {"data.dat --value 4ø --om 1,2,3,4", 2, "at most three texts, one per stamp"},
        {"data.dat --value 4ø --stamps 4", 2, "--stamps: 1, 2 or 3"},
        {"data.dat", 2, "search needs --value or --settings"},
        {"data.dat --value 4ø --colour red", 2, "unknown option --colour"},
        {"data.dat --value 6s --format tsv", 2, "unknown value \"6s\""},
        {"data.dat --value 4ø --format csv", 2, "--format csv: text, tsv or xlsx"},
        {"missing.dat --value 4ø", 1, "cannot open missing.dat: No such file or directory"},
        {"damaged.dat --value 4ø", 1, "damaged.dat: damaged record at offset 180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = runSearchTool(dir, c.args);
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0) {
            EXPECT_EQ(run.out, (std::vector<std::string>{"4ø1     1      R    5D", "4ø2     1      R    5D", "***",
                                                          "2 fundet"}));
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
            EXPECT_EQ(run.out, std::vector<std::string>{}) << "not even a table's header";
        }
    }
}

// The search as a table: a row per hit, a column per piece of its line, so
// that the line can be put together again from the row.

// Printing 1 of the sample (two sheets, two states at A5) and printing 2 on
// one sheet, with a third special position and OF codes holding the codes of
// a tab and a line end.
std::vector<Text> tableBlock() {
    std::vector<Text> lines(test::kSamplePrinting.begin(), test::kSamplePrinting.end() - 1);
    const std::vector<Text> secondPrinting = {
        "F1",
        test::positionLine("  7", ' ', ' ', ' ', "4", "1\t2"),
        test::positionLine("  8", ' ', ' ', ' ', "3", "\n5"),
        test::positionLine("  9", ' ', ' ', ' ', "?5", ""),
        test::positionLine("+C3", ' ', 'U', ' ', "1", "7"),
        "T3",
        "^F",
    };
    lines.insert(lines.end(), secondPrinting.begin(), secondPrinting.end());
    return lines;
}

// The 55 characters from a row, its whole fields cut as the results list
// cuts them; the columns of stamps outside the group stay blank.
std::string lineFromRow(const std::vector<std::string>& cells, int stampCount, bool oneSheet) {
    auto cp = [&](std::size_t i) { return utf8ToCp865(cells[i]); };
    auto right = [](const Text& text, std::size_t n) {
        const Text padded = Text(n, ' ') + text;
        return padded.substr(padded.size() - n);
    };
    const Text sheet = cp(4).empty() && oneSheet ? Text(" ") : cp(4);
    Text label = padRight((cp(0) + cp(1)).substr(0, 7) + cp(3), 7) + sheet + (cp(5) == "+" ? Text("+  ") : cp(5));
    if (stampCount > 1) label += "-" + cp(6);
    Text orientations, rm, om, of;
    for (std::size_t k = 0; k < 3; ++k) {
        const bool shown = k < static_cast<std::size_t>(stampCount);
        const std::size_t at = 8 + 5 * k;
        const Text letter = shown ? cp(at) : Text();
        orientations += letter.empty() ? Text(" ") : letter;
        auto column = [&](const Text& text, std::size_t n) {
            return (k == 0 ? right(text, n) : padRight(text, n).substr(0, n)) + (k == 2 ? " " : "-");
        };
        rm += column(shown ? cp(at + 1) : Text(), 3);
        om += column(shown ? cp(at + 3) + cp(at + 2) : Text(), 2);
        of += column(shown ? shortenedOf(cp(at + 4)) : Text(), 4);
    }
    const Text line = padRight(label + cp(7), 15) + orientations + " " + rm + om + of;
    return shownPart(cp865ToUtf8(line), stampCount);
}

TEST(SearchCommand, ATableRowHoldsEveryPieceOfTheHitsLine) {
    TempDir dir;
    test::writeLoaderDataFile(dir / "data.dat", test::kSampleFrames, {{utf8ToCp865("4ø"), tableBlock()}});
    const std::set<std::string> oneSheet = {"4ø2"};  // its blank sheet mark is left out of the row
    struct Case {
        std::string args;
        int stampCount;
    } cases[] = {
        {"--value 4ø --from 1 --to 2", 1},  // every position: more than 300
        {"--value 4ø --from 1 --to 2 --stamps 2 --om *,2", 2},
        {"--value 4ø --from 1 --to 2 --stamps 3 --pos 1", 3},
        {"--value 4ø --from 2 --to 2 --of *", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun text = runSearchTool(dir, "data.dat " + c.args);
        const ToolRun table = runSearchTool(dir, "data.dat " + c.args + " --format tsv");
        ASSERT_EQ(table.status, 0) << table.err;
        ASSERT_EQ(table.out.size(), text.out.size() - 1) << "a header, a row per hit, no closing lines";
        const std::size_t columns = 8 + 5 * static_cast<std::size_t>(c.stampCount);
        EXPECT_EQ(cellsOf(table.out[0]).size(), columns);
        for (std::size_t n = 1; n < table.out.size(); ++n) {
            const std::vector<std::string> cells = cellsOf(table.out[n]);
            ASSERT_EQ(cells.size(), columns) << table.out[n];
            EXPECT_EQ(lineFromRow(cells, c.stampCount, oneSheet.contains(cells[0] + cells[1])), text.out[n - 1]);
        }
    }
}

TEST(SearchCommand, ATableNamesEachPieceInItsOwnColumn) {
    TempDir dir;
    test::writeLoaderDataFile(dir / "data.dat", test::kSampleFrames, {{utf8ToCp865("4ø"), tableBlock()}});
    const ToolRun table = runSearchTool(dir, "data.dat --value 4ø --from 1 --to 2 --format tsv");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out[0],
              "Værdi\tTryk\tNr\t2. tilstand\tArk\tPos\tTil\tRamme?\tRetning 1\tRM 1\tOM 1\tOM? 1\tOF 1");
    struct Case {
        const char* what;
        const char* row;
    } cases[] = {
        {"an unknown frame and an unknown oval", "4ø\t1\t1\t\tA\t3\t\t?\tT\t3h\t\t?\t"},
        {"a second state", "4ø\t1\t1\t→\tA\t5\t\t\tR\t\t3\t\tx3"},
        {"a special position of a two-sheet printing", "4ø\t1\t1\t\t\t+\t\t\tT\tA1\t2\t\t9"},
        {"a special position of a one-sheet printing", "4ø\t2\t2\t\t\t+\t\t\tU\tC3\t1\t\t7"},
        {"an oval type marked unknown", "4ø\t2\t2\t\t\t9\t\t\tR\t6D\t5\t?\t"},
        {"the code of a tab, as its glyph", "4ø\t2\t2\t\t\t7\t\t\tR\t\t4\t\t1○2"},
        {"the code of a line end, as its glyph", "4ø\t2\t2\t\t\t8\t\t\tR\t\t3\t\t◙5"},
        {"an OF longer than the line's piece, whole", "4ø\t1\t1\t\tA\t2\t\t\tO\t4B\t12\t\t1.871"},
    };
    for (const Case& c : cases)
        EXPECT_NE(std::find(table.out.begin(), table.out.end(), c.row), table.out.end())
            << c.what << ": " << c.row << " in " << ::testing::PrintToString(table.out);
}

TEST(SearchCommand, ATableKeepsAJointPrintingsLabelWhole) {
    TempDir dir;
    const std::vector<Text> block = {"T101-102", "X0", "F1", test::positionLine("  7", ' ', ' ', ' ', "4", "12.345"),
                                     "T103", "^F"};
    test::writeLoaderDataFile(dir / "data.dat", test::kSampleFrames, {{utf8ToCp865("4ø"), block}});
    const ToolRun table = runSearchTool(dir, "data.dat --value 4ø --from 101 --to 101 --of * --format tsv");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out, (std::vector<std::string>{table.out.at(0), "4ø\t101-102\t101\t\t\t7\t\t\tR\t\t4\t\t12.345"}));
    const ToolRun text = runSearchTool(dir, "data.dat --value 4ø --from 101 --to 101 --of *");
    EXPECT_EQ(text.out, (std::vector<std::string>{"4ø101-1 7      R                4       .345", "***", "1 fundet"}));
}

}  // namespace
}  // namespace dovudir
