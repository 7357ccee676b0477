#include "datatool/data_check.h"

#include <gtest/gtest.h>

#include "support/data_fixture.h"

namespace dovudir {
namespace {

using Severity = CheckFinding::Severity;

TEST(DataCheck, ListsTheFrameSectionAndTheBlocks) {
    Bytes file = testing::compiled(
        "E1\n  1       3\nE2\n^F\n"
        "[value 4ø]\nT1\nX0\nO1b\nT2\n^F\n"
        "[value 2s]\nT1\n^F\n");
    CheckReport report = checkDataFile(file);
    EXPECT_TRUE(report.passed());
    EXPECT_TRUE(report.findings.empty());
    EXPECT_EQ(formatCheckReport(report),
              "frame section: 4 records, 2 frame settings\n"
              "block 4ø at offset 80: 5 records, 3 printing headers\n"
              "block 2s at offset 200: 2 records, 1 printing header\n"
              "13 records, 2 blocks: no damage found\n");
}

TEST(DataCheck, StopsAtTheFirstDamagedRecord) {
    Bytes file = testing::compiled("E1\n^F\n[value 4ø]\nT1\nT2\n^F\n");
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

TEST(DataCheck, ReportsHowTheProgramWouldReadAnOddLayout) {
    struct Case {
        const char* name;
        const char* source;
        std::size_t extraBytes;
        Severity severity;
        std::uint32_t offset;
        const char* says;
    } cases[] = {
        {"block runs into the next header", "E1\n^F\n[value 4ø]\nT1\n[value 2s]\nT1\n^F\n", 0, Severity::error, 80, "no end mark"},
        {"frame section runs into a header", "E1\n[value 4ø]\n^F\n", 0, Severity::error, 20, "the frame section has no end mark"},
        {"file begins with a header", "[value 4ø]\n^F\n", 0, Severity::error, 0, "frame section must come first"},
        {"empty file", "", 0, Severity::error, 0, "no whole record"},
        {"last block ends at the end of the file", "E1\n^F\n[value 4ø]\nT1\n", 0, Severity::warning, 80, "ends at the end"},
        {"second block of a value", "E1\n^F\n[value 4ø]\n^F\n[value 4ø]\n^F\n", 0, Severity::warning, 80, "only ever finds the first"},
        {"lines behind an end mark", "E1\n^F\nx\ny\n[value 4ø]\n^F\n", 0, Severity::warning, 40, "2 text records"},
        {"short last record", "E1\n^F\n", 5, Severity::warning, 40, "5 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = testing::compiled(c.source);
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

}  // namespace
}  // namespace dovudir
