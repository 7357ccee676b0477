/*
 * Tests the layout check's warning for a printing that only changes the table left by earlier
 * lines, when a search can start loading at it. Such a search would lack what the changes build
 * on. Each row compiles one block behind a fixed frame section and gives the offsets and search
 * labels expected, in order; an empty list means no warning.
 */
#include <gtest/gtest.h>

#include "datatool/data_check.h"
#include "support/data_fixture.h"

namespace dovudir {
namespace {

// The frame section takes records 0 to 2, the block header 3; the block's
// first line is at offset 80.
constexpr const char* kFrames = "E1\nX0\n^F\n";

TEST(StartPrintingCheck, WarnsOfPrintingsOfChangesASearchStartsLoadingAt) {
    struct Warned {
        std::uint32_t offset;
        const char* searches;  // the searches the warning names
    };
    // Rows one and two have the same shape, so only the printing numbers decide between them. In
    // the O2 row, a search from 2 passes over O2 at 140 and starts at T3, at 180, so that one
    // warning names both labels.
    struct Case {
        const char* name;
        const char* block;
        std::vector<Warned> warned;
    } cases[] = {
        {"changes no row takes back", "[value 2s]\nT1\nX0\nA  1       3\nT2\nA  1       4\n^F\n", {{140, "\"2\""}}},
        {"changes the table takes back to a printing from nothing",
         "[value 2s]\nT3\nX0\nA  1       3\nT4\nA  1       4\n^F\n", {}},
        {"the block's first printing builds on the block before",
         "[value 4ø]\nT1\nA  1       3\nT2\nX0\n^F\n", {{80, "\"1\""}}},
        {"an X0 anywhere in the printing empties the table", "[value 4ø]\nT1\nA  1       3\nX0\nA  1       4\n^F\n", {}},
        {"a printing with no lines changes nothing", "[value 4ø]\nT1\nX0\nT2\n^F\n", {}},
        {"the fast skip passes over an O header",
         "[value 4ø]\nT1\nX0\nA  1       3\nO2\nX0\nT3\nA  1       4\n^F\n", {{180, "\"2\", \"3\""}}},
        {"a label of its own, reached from its bare number",
         "[value 16ø]\nT32\nX0\nA  1       3\nT33A\nA  1       4\n^F\n", {{140, "\"33\""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckReport report = checkDataFile(test::compiled(std::string(kFrames) + c.block));
        ASSERT_EQ(report.findings.size(), c.warned.size()) << formatCheckReport(report);
        for (std::size_t i = 0; i < c.warned.size(); ++i) {
            const CheckFinding& finding = report.findings[i];
            EXPECT_EQ(finding.severity, CheckFinding::Severity::warning);
            EXPECT_EQ(finding.offset, c.warned[i].offset);
            // With the text on both sides, the list of labels must match as a whole: "2" alone
            // would not fit a warning that names "2" and "3".
            EXPECT_NE(finding.message.find(std::string("a search from ") + c.warned[i].searches + " starts"),
                      std::string::npos)
                << finding.message;
        }
        EXPECT_TRUE(report.passed());
    }
}

}  // namespace
}  // namespace dovudir
