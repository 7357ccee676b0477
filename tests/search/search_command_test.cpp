// dovudir-data search against the results list of the program.

#include <gtest/gtest.h>

#include <sstream>

#include "console/scripted_console.h"
#include "search/search_fixture.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace dovudir {
namespace {

using test::FormSpec;
using test::TempDir;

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

TEST(SearchCommand, PrintsTheLinesOfTheListThenEveryHitPast300) {
    ASSERT_TRUE(std::filesystem::exists(kDemoData)) << "the build writes the demonstration data";
    struct Case {
        const char* name;
        std::string args;
        FormSpec form;  // the same search typed into the form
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
        ProgramState state(console, dir.path());
        ASSERT_TRUE(state.dataFile.open(dir / "demo.dat", DataFile::Mode::readOnly));
        test::fillForm(state, c.form);
        snapPrintingRange(state);
        runSearch(state);
        const std::vector<std::string> listed = test::hitLines(state);
        const int found = state.results.foundCount;

        ASSERT_EQ(run.out.size(), static_cast<std::size_t>(found) + 2);
        EXPECT_EQ(std::vector<std::string>(run.out.begin(), run.out.begin() + static_cast<long>(listed.size())), listed);
        EXPECT_EQ(run.out[run.out.size() - 2], test::closingLine(state));
        EXPECT_EQ(run.out.back(), std::to_string(found) + " fundet");
    }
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
        {"data.dat --value 6s", 2, "unknown value \"6s\""},
        {"data.dat --value 4ø --rm 5d", 2, "--rm: the form does not hold \"5d\""},
        {"data.dat --value 4ø --stamps 3 --pos 9", 2, "--pos: the form does not hold \"9\""},
        {"data.dat --value 4ø --from 200", 2, "--from: the form does not hold \"200\""},
        {"data.dat --value 4ø --om 1,2,3,4", 2, "at most three texts, one per stamp"},
        {"data.dat --value 4ø --stamps 4", 2, "--stamps: 1, 2 or 3"},
        {"data.dat", 2, "search needs --value"},
        {"data.dat --value 4ø --colour red", 2, "unknown option '--colour'"},
        {"missing.dat --value 4ø", 1, "missing.dat: cannot be opened"},
        {"damaged.dat --value 4ø", 1, "damaged.dat: damaged record at offset 180"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = runSearchTool(dir, c.args);
        EXPECT_EQ(run.status, c.status);
        if (c.status == 0) {
            EXPECT_EQ(run.out, (std::vector<std::string>{"4ø1     1      RRR  5D-   -      -  -       -    -",
                                                          "4ø2     1      RRR  5D-   -      -  -       -    -", "***",
                                                          "2 fundet"}));
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
}

}  // namespace
}  // namespace dovudir
