#include "datatool/data_check.h"

#include <gtest/gtest.h>

#include "support/data_fixture.h"

namespace dovudir {
namespace {

using Severity = CheckFinding::Severity;

TEST(DataCheck, ListsTheFrameSectionAndTheBlocks) {
    Bytes file = test::compiled(
        "E1\nX0\n  1       3\nE2\nX0\n^F\n"
        "[value 4ø]\nT1\nX0\nO1b\nT2\n^F\n"
        "[value 2s]\nT1\n^F\n");
    CheckReport report = checkDataFile(file);
    EXPECT_TRUE(report.passed());
    EXPECT_TRUE(report.findings.empty());
    EXPECT_EQ(formatCheckReport(report),
              "frame section: 6 records, 2 frame settings\n"
              "block 4ø at offset 120: 5 records, 3 printing headers\n"
              "block 2s at offset 240: 2 records, 1 printing header\n"
              "15 records, 2 blocks: no damage found\n");
}

TEST(DataCheck, StopsAtTheFirstDamagedRecord) {
    Bytes file = test::compiled("E1\n^F\n[value 4ø]\nT1\nT2\n^F\n");
    file[60 + 19] = 7;   // "T1": computed sum 133
    file[80 + 19] = 8;
    CheckReport report = checkDataFile(file);
    ASSERT_TRUE(report.damage);
    EXPECT_EQ(report.damage->offset, 60u);
    EXPECT_EQ(report.damage->computedSum, 133);
    EXPECT_EQ(report.damage->storedByte, 7);
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(formatCheckReport(report), "damaged record at offset 60: computed sum 133, stored check byte 7\n");
}

// A section the file ends inside, or a last record cut short, is damage as
// the program meets it: the report says where the file ends.
TEST(DataCheck, AFileCutShortIsDamaged) {
    struct Case {
        const char* name;
        const char* source;
        std::size_t cutBytes;  // taken off the end of the compiled file
        std::size_t extraBytes;
        const char* says;
    } cases[] = {
        {"last block ends at the end of the file", "^ frames\n^F\n[value 4ø]\nT1\n", 0, 0,
         "the file ends inside the block of 4ø, at offset 80"},
        {"a block header last", "^ frames\n^F\n[value 4ø]\n", 0, 0, "the file ends inside the block of 4ø, at offset 60"},
        {"block cut inside a record", "^ frames\n^F\n[value 4ø]\nT1\nT2\n^F\n", 30, 0,
         "the file ends inside the block of 4ø, at offset 90"},
        {"frame section without end mark", "E1\n  1       3\n", 0, 0, "the file ends inside the frame section, at offset 40"},
        {"short last record", "^ frames\n^F\n", 0, 5, "the file ends inside a record, at offset 45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = test::compiled(c.source);
        file.resize(file.size() - c.cutBytes + c.extraBytes, 0);
        CheckReport report = checkDataFile(file);
        ASSERT_TRUE(report.damage);
        EXPECT_TRUE(report.damage->cutShort);
        EXPECT_FALSE(report.passed());
        EXPECT_EQ(formatCheckReport(report), std::string(c.says) + "\n");
    }
}

TEST(DataCheck, ReportsHowTheProgramWouldReadAnOddLayout) {
    struct Case {
        const char* name;
        const char* source;
        std::size_t extraBytes;
        Severity severity;
        std::uint32_t offset;
        const char* says;
    } cases[] = {
        {"block runs into the next header", "^ frames\n^F\n[value 4ø]\nT1\n[value 2s]\nT1\n^F\n", 0, Severity::error, 80, "no end mark"},
        {"frame section runs into a header", "^ frames\n[value 4ø]\n^F\n", 0, Severity::error, 20, "the frame section has no end mark"},
        {"file begins with a header", "[value 4ø]\n^F\n", 0, Severity::error, 0, "frame section must come first"},
        {"empty file", "", 0, Severity::error, 0, "no whole record"},
        {"second block of a value", "^ frames\n^F\n[value 4ø]\n^F\n[value 4ø]\n^F\n", 0, Severity::warning, 80, "only ever finds the first"},
        {"lines behind an end mark", "^ frames\n^F\nx\ny\n[value 4ø]\n^F\n", 0, Severity::warning, 40, "2 text records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = test::compiled(c.source);
        file.resize(file.size() + c.extraBytes, 0);
        CheckReport report = checkDataFile(file);
        ASSERT_EQ(report.findings.size(), 1u) << formatCheckReport(report);
        const CheckFinding& finding = report.findings[0];
        EXPECT_EQ(finding.severity, c.severity);
        EXPECT_EQ(finding.offset, c.offset);
        EXPECT_NE(finding.message.find(c.says), std::string::npos) << finding.message;
        EXPECT_EQ(report.passed(), c.severity == Severity::warning);
    }
}

TEST(DataCheck, WarnsOfFrameSettingsThatBuildOnTheOneReadBefore) {
    struct Case {
        const char* name;
        const char* frames;  // the frame section up to its end mark
        std::vector<std::uint32_t> warnedAt;
        const char* named;   // the names the warnings give, joined by blanks
    } cases[] = {
        {"sheet count, margin, notes and blanks may come before X0",
         "^ frames\nE1\nF2\nM1\n^ note\n                        \nX0\n  1       3\n", {}, ""},
        {"a directive that changes nothing does not read the table", "E1\nX1\nX0\n  1       3\n", {}, ""},
        {"lines before the first setting belong to none", "  1       3\nX2\nE1\nX0\n", {}, ""},
        {"a turn of the table before X0, and a setting without lines",
         "^ frames\nE1\nF2\nX0\nA  1  ↓   5D\nE2\nX2\nE3\n", {100, 140}, "2 3"},
        {"a position line before X0, and the setting's name as written", "E7`\nM2\nB  1       5D\nX0\n", {0}, "7`"},
        {"one warning however many lines follow", "E1\n  1       3\n  2       3\nX3\n", {0}, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckReport report = checkDataFile(test::compiled(std::string(c.frames) + "^F\n[value 2s]\nT1\n^F\n"));
        std::vector<std::uint32_t> warnedAt;
        std::string named;
        for (const CheckFinding& finding : report.findings) {
            EXPECT_EQ(finding.severity, Severity::warning);
            warnedAt.push_back(finding.offset);
            const std::string prefix = "frame setting ";
            ASSERT_EQ(finding.message.rfind(prefix, 0), 0u) << finding.message;
            if (!named.empty()) named += " ";
            named += finding.message.substr(prefix.size(), finding.message.find(' ', prefix.size()) - prefix.size());
        }
        EXPECT_EQ(warnedAt, c.warnedAt);
        EXPECT_EQ(named, c.named);
        EXPECT_TRUE(report.passed());
    }
}

TEST(DataCheck, ALastSettingWithoutEndMarkIsStillWarnedOf) {
    CheckReport report = checkDataFile(test::compiled("E1\nX0\nE2\n[value 2s]\nT1\n^F\n"));
    ASSERT_EQ(report.findings.size(), 2u) << formatCheckReport(report);
    EXPECT_EQ(report.findings[1].offset, 40u);
    EXPECT_NE(report.findings[1].message.find("frame setting 2 does not begin with X0"), std::string::npos);
}

}  // namespace
}  // namespace dovudir
