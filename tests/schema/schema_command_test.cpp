// dovudir-data schema, run as a collector runs it.

#include <gtest/gtest.h>

#include <algorithm>

#include "schema/viewer_fixture.h"
#include "support/child_process.h"
#include "text/text_helpers.h"

namespace dovudir::test {
namespace {

// dovudir-data schema in dir with the given arguments.
ChildResult runSchemaTool(const test::TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> argv = {DOVUDIR_BUILD_DIR "/dovudir-data", "schema"};
    argv.insert(argv.end(), args.begin(), args.end());
    return runChild(argv, dir.path());
}

// The viewer's screen as the tool prints it.
std::string viewerText(const Screen& screen) {
    std::string text;
    for (int row = 1; row <= Screen::kRows; ++row) text += cp865ToUtf8(trimRight(screen.rowText(row))) + "\n";
    return text;
}

TEST(SchemaCommand, PrintsTheViewersScreen) {
    struct Case {
        std::string_view value;
        const char* printing;  // as typed after T
        KeyScript keys;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"4ø"_cp, "1", {}, {"--value", "4ø", "--printing", "1"}},
        {"4ø"_cp, "2", {"r", "b"}, {"--value", "4ø", "--printing", "2", "--frames", "--sheet", "B"}},
        {"4ø"_cp, "96", {}, {"--value", "4o", "--printing", " 97", "--sheet", "A"}},
        {"8ø"_cp, "9b-10", {}, {"--value", "8ø", "--printing", "10"}},
        {"16ø"_cp, "8", {"b"}, {"--value", "16ø", "--printing", "8", "--sheet", "B"}},  // a single sheet has no B
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        ViewerFixture viewer;
        viewer.open(c.value, c.printing, c.keys);
        std::vector<std::string> args = {"RMO-304.DAT"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildResult run = runSchemaTool(viewer.dir, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, viewerText(viewer.screen()));
    }
}

// The command's screens are those a user reaches with Alt-S, then B, then
// R, where each redraw builds on the tables the one before left.
TEST(SchemaCommand, ShowsWhatTheViewerShowsAfterTheKeys) {
    struct Case {
        std::vector<std::string> args;
        std::vector<KeyScript> keysPerScreen;                 // the viewer's keys for each screen, top first
    };
    const Case cases[] = {
        {{"--sheet", "B"}, {{"b"}}},
        {{"--sheets", "both"}, {{}, {"b"}}},
        {{"--sheet", "B", "--frames"}, {{"b", "r"}}},
        {{"--sheets", "both", "--frames"}, {{"r"}, {"r", "b"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::string expected;
        for (const KeyScript& keys : c.keysPerScreen) {
            ViewerFixture viewer;
            viewer.useSource(kBuildingOnSource);
            viewer.open("4ø"_cp, "2", keys);
            expected += viewerText(viewer.screen());
        }
        ViewerFixture viewer;
        viewer.useSource(kBuildingOnSource);
        std::vector<std::string> args = {"RMO-304.DAT", "--value", "4ø", "--printing", "2"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ChildResult run = runSchemaTool(viewer.dir, args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, expected);
    }
}

TEST(SchemaCommand, RefusesWhatTheViewerWouldNotShow) {
    ViewerFixture viewer;  // for its data file
    struct Case {
        std::string args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"RMO-304.DAT --value 6s --printing 1", 2, "unknown value '6s'"},
        {"RMO-304.DAT --value 4ø --printing 0", 2, "has no printing '0' (1 to 130)"},
        {"RMO-304.DAT --value 4ø --printing 131", 2, "has no printing '131' (1 to 130)"},
        {"RMO-304.DAT --value 4ø --printing 1 --sheet C", 2, "--sheet C: A or B"},
        {"RMO-304.DAT --value 4ø --printing 1 --svg RMO-304.DAT", 2, "is the data file itself"},
        {"RMO-304.DAT --value 4ø --printing 1 --svg ./RMO-304.DAT --paper", 2, "is the data file itself"},
        {"RMO-304.DAT --value 4ø --printing 1 --paper", 2, "--paper needs --svg FILE"},
        {"RMO-304.DAT --value 4ø", 2, "--value and --printing are needed"},
        {"missing.dat --value 4ø --printing 1", 1, "cannot open missing.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        ChildResult run = runChild(commandLine(DOVUDIR_BUILD_DIR "/dovudir-data", "schema " + c.args), viewer.dir.path());
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(viewer.dir / "RMO-304.CFG"));
}

TEST(SchemaCommand, ADamagedRecordIsReportedWithItsOffset) {
    ViewerFixture viewer;
    const std::size_t printingTwo = (viewerFrameSection().size() + 1 + 13) * 20;  // the header "T2" of "4ø"
    Text bytes = viewer.dir.read("RMO-304.DAT");
    bytes[printingTwo + 19] ^= 1;
    viewer.dir.write("RMO-304.DAT", bytes);
    ChildResult run = runSchemaTool(viewer.dir, {"RMO-304.DAT", "--value", "4ø", "--printing", "3"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "dovudir-data: RMO-304.DAT: damaged record at offset " + std::to_string(printingTwo) + "\n");
}

}  // namespace
}  // namespace dovudir::test
