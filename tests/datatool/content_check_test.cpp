#include "datatool/content_check.h"

#include <gtest/gtest.h>

#include "datatool/data_check.h"
#include "datatool/file_bytes.h"
#include "datafile/loader_fixture.h"
#include "support/child_process.h"

namespace dovudir {
namespace {

using test::LoaderFixture;
using test::positionLine;
using Kind = ContentFinding::Kind;

const std::vector<Text> kFrames = {"^ frames", "E1", "X0", "E5", "X0", positionLine("A  1", ' ', ' ', ' ', "5", ""),
                                   "E7", "X0", "^F"};

std::vector<std::string> messages(const std::vector<ContentFinding>& findings) {
    std::vector<std::string> out;
    for (const auto& f : findings) out.push_back(f.message());
    return out;
}

TEST(ContentCheck, ListsMissingSettingsAndBlocksWithoutEndMark) {
    LoaderFixture f(kFrames, {
                                 {"1c", {"T1", "R5", "T2", "R6", "T3", "R6", "T4", "R9B", "^F"}},
                                 {"2c", {"T1", "R6"}},  // runs into the next block
                                 {"3c", {"T1", "R1", "^F"}},
                                 {Text("4ø"_cp), {"T1", "R8", "T2"}},  // ends at the end of the file
                             });
    ProgramState& s = f.state();
    s.form.value = "7c";
    s.loader.frameSetLoaded = "7";
    s.frames[3].rm = "kept";
    const LoaderState before = s.loader;

    auto findings = checkContent(s.dataFile);
    EXPECT_EQ(messages(findings), (std::vector<std::string>{
                                      "block 1c, printing 2: frame setting 6 is not in the frame section",
                                      "block 1c, printing 4: frame setting 9 is not in the frame section",
                                      "block 2c has no end mark ^F",
                                      "block 2c was not walked through the loader: it runs into the next block",
                                      "block 4ø has no end mark ^F",
                                      "block 4ø was not walked through the loader: the file ends inside it",
                                  }));
    ASSERT_EQ(findings.size(), 6u);
    EXPECT_EQ(findings[0].kind, Kind::missingSetting);
    EXPECT_EQ(findings[0].offset, LoaderFixture::frameLineOffset(static_cast<int>(kFrames.size())));
    EXPECT_EQ(findings[2].kind, Kind::blockWithoutEndMark);

    // Nothing of the program's own state changed.
    EXPECT_EQ(s.form.value, "7c");
    EXPECT_EQ(s.loader.frameSetLoaded, "7");
    EXPECT_EQ(s.loader.readPos, before.readPos);
    EXPECT_EQ(s.frames[3].rm, "kept");
    EXPECT_EQ(s.ioErrorFlag, 0);
}

TEST(ContentCheck, FrameSectionFaults) {
    struct Case { const char* name; std::vector<Text> frames; std::vector<std::string> expected; } cases[] = {
        {"a setting header first", {"E1", "E2", "^F"},
         {"the frame section begins with a setting header; the frame reader cannot find it again once passed"}},
        {"no end mark before the blocks", {"^ frames", "E1"},
         {"block 1c was not walked through the loader: the frame section has no end mark before it"}},
        {"a sound section", {"^ frames", "E1", "^F"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderFixture f(c.frames, {{"1c", {"T1", "R1", "^F"}}});
        EXPECT_EQ(messages(checkContent(f.state().dataFile)), c.expected);
    }
}

TEST(ContentCheck, LeavesADamagedBlockUnread) {
    LoaderFixture f(kFrames, {{"1c", {"T1", "R6", "^F"}}, {"2c", {"T1", "R6", "^F"}}});
    {
        // Spoil the check byte of 2c's first line.
        std::fstream file(f.path(), std::ios::in | std::ios::out | std::ios::binary);
        std::streamoff offset = static_cast<std::streamoff>((kFrames.size() + 5) * 20 + 19);
        file.seekg(offset);
        char c = 0;
        file.get(c);
        file.seekp(offset);
        file.put(static_cast<char>(c + 1));
    }
    EXPECT_EQ(messages(checkContent(f.state().dataFile)),
              (std::vector<std::string>{"block 1c, printing 1: frame setting 6 is not in the frame section",
                                        "block 2c was not walked through the loader: it holds a damaged record"}));
    EXPECT_EQ(f.console().beeps(), 0);  // no damaged-file screen
}

CheckReport layoutAndContent(const std::filesystem::path& path) {
    CheckReport report = checkDataFile(std::get<Bytes>(readFileBytes(path)));
    addContentFindings(report, path);
    return report;
}

TEST(ContentCheck, JoinsTheLayoutReport) {
    LoaderFixture sound(kFrames, {{"1c", {"T1", "R5", "^F"}}});
    EXPECT_TRUE(layoutAndContent(sound.path()).passed());

    LoaderFixture missing(kFrames, {{"1c", {"T1", "R6", "^F"}}});
    CheckReport report = layoutAndContent(missing.path());
    EXPECT_FALSE(report.passed());
    // Behind the warning of the catalogue's values the file holds no block for.
    ASSERT_EQ(report.findings.size(), 2u);
    EXPECT_EQ(report.findings[1].message, "block 1c, printing 1: frame setting 6 is not in the frame section");

    LoaderFixture headerFirst({"E1", "^F"}, {{"1c", {"T1", "R1", "^F"}}});
    EXPECT_FALSE(layoutAndContent(headerFirst.path()).passed());
}

TEST(ContentCheck, DataToolCheckFailsOnAMissingSetting) {
    LoaderFixture f(kFrames, {{"1c", {"T1", "R6", "^F"}}});
    const test::ChildResult run = test::runChild({DOVUDIR_BUILD_DIR "/dovudir-data", "check", f.path().string()});
    EXPECT_EQ(run.status, 1);
    const std::string& text = run.out;
    EXPECT_NE(text.find("frame setting 6 is not in the frame section"), std::string::npos) << text;
}

}  // namespace
}  // namespace dovudir
