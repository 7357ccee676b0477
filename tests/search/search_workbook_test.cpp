// dovudir-data search --format xlsx, read back by a reader that is not ours
// (openpyxl) and compared cell by cell with the table --format tsv prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "search/search_fixture.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace dovudir {
namespace {

using test::TempDir;
using test::cellsOf;

const std::filesystem::path kDemoData = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

test::ChildResult searchTool(const TempDir& dir, const std::string& args) {
    return test::runChild(test::commandLine(DOVUDIR_BUILD_DIR "/dovudir-data", "search " + args), dir.path());
}

// Debian's python3-openpyxl is installed for /usr/bin/python3, which another
// python3 on the PATH may hide. Empty when neither has it.
std::string pythonWithOpenpyxl() {
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        try {
            if (test::runChild({python, "-c", "import openpyxl"}).status == 0) return python;
        } catch (const std::runtime_error&) {
        }
    }
    return "";
}

// A row of the tsv as the workbook must hold it, in the reader's words:
// "n:" and the number in Nr, Pos and Til where they hold one, "s:" and the
// text in every other non-empty cell, nothing for an empty one.
std::string typedRow(const std::string& tsvRow, bool header) {
    std::string row;
    const std::vector<std::string> cells = cellsOf(tsvRow);
    for (std::size_t c = 0; c < cells.size(); ++c) {
        const std::string& cell = cells[c];
        const bool numberColumn = c == 2 || c == 5 || c == 6;
        const bool digits = !cell.empty() && std::all_of(cell.begin(), cell.end(), [](char d) { return d >= '0' && d <= '9'; });
        if (c > 0) row += '\t';
        if (!cell.empty()) row += (numberColumn && digits && !header ? "n:" : "s:") + cell;
    }
    return row;
}

std::size_t charactersOf(const std::string& utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Labels and codes a spreadsheet would take for dates or numbers: printings
// "4-5" and "12-13", OF codes ".498", "12-13" and "4-5", an oval type "1-2".
std::vector<Text> datelikeBlock() {
    return {"T4-5",
            "X0",
            "F1",
            test::positionLine("  1", ' ', ' ', ' ', "3", ".498"),
            test::positionLine("  2", ' ', ' ', ' ', "1-2", "12-13"),
            "T12-13",
            "X0",
            "F1",
            test::positionLine("  3", ' ', ' ', ' ', "4", "4-5"),
            "T14",
            "^F"};
}

TEST(SearchWorkbook, ReadBackItHoldsTheTablesCellsAsTextsAndNumbers) {
#if !DOVUDIR_TOOL_XLSX
    GTEST_SKIP() << "dovudir-data is built without libxlsxwriter (DOVUDIR_XLSX)";
#endif
    const std::string python = pythonWithOpenpyxl();
    if (python.empty()) GTEST_SKIP() << "no python3 with openpyxl to read the workbook (Debian: python3-openpyxl)";
    TempDir dir;
    test::writeLoaderDataFile(dir / "data.dat", test::kSampleFrames, {{utf8ToCp865("4ø"), datelikeBlock()}});
    std::filesystem::copy_file(kDemoData, dir / "demo.dat");
    struct Case {
        const char* name;
        std::string args;
        std::vector<std::string> rows;  // rows the workbook must hold, beside the comparison
    } cases[] = {
        {"texts a spreadsheet would turn into dates or numbers", "data.dat --value 4ø --from 1 --to 13 --of *",
         {"s:4ø\ts:4-5\tn:4\t\t\tn:1\t\t\ts:R\t\ts:3\t\ts:.498",
          "s:4ø\ts:4-5\tn:4\t\t\tn:2\t\t\ts:R\t\ts:1-2\t\ts:12-13",
          "s:4ø\ts:12-13\tn:12\t\t\tn:3\t\t\ts:R\t\ts:4\t\ts:4-5"}},
        {"the pairs of the demonstration data's 2s", "demo.dat --value 2s --stamps 2", {}},
        {"single stamps, special positions among them", "demo.dat --value 4ø --from 12 --to 14", {}},
        {"strips", "demo.dat --value 4ø --from 60 --to 62 --stamps 3 --om *", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ChildResult tsv = searchTool(dir, c.args + " --format tsv");
        ASSERT_EQ(tsv.status, 0) << tsv.err;
        const test::ChildResult written = searchTool(dir, c.args + " --format xlsx -o book.xlsx");
        ASSERT_EQ(written.status, 0) << written.err;
        EXPECT_EQ(written.out, "");
        const test::ChildResult read = test::runChild({python, DOVUDIR_SOURCE_DIR "/tests/search/read_workbook.py", "book.xlsx"}, dir.path());
        ASSERT_EQ(read.status, 0) << read.err;

        const std::vector<std::string> table = linesOf(tsv.out);
        const std::vector<std::string> book = linesOf(read.out);
        ASSERT_GE(book.size(), 2u);
        EXPECT_EQ(book[0], "frozen\tA2") << "the header row stays in view";
        std::vector<std::string> expected;
        for (std::size_t n = 0; n < table.size(); ++n) expected.push_back(typedRow(table[n], n == 0));
        const std::vector<std::string> rows(book.begin() + 2, book.end());
        EXPECT_EQ(rows, expected);
        for (const std::string& row : c.rows)
            EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;

        // Each column as wide as its longest text.
        const std::vector<std::string> widths = cellsOf(book[1]);
        ASSERT_EQ(widths.size(), cellsOf(table[0]).size() + 1);
        for (std::size_t col = 0; col + 1 < widths.size(); ++col) {
            std::size_t longest = 0;
            for (const std::string& line : table) longest = std::max(longest, charactersOf(cellsOf(line).at(col)));
            EXPECT_GE(std::stod(widths[col + 1]), static_cast<double>(longest)) << "column " << col + 1;
            EXPECT_LE(std::stod(widths[col + 1]), static_cast<double>(longest) + 2) << "column " << col + 1;
        }
    }
}

// A workbook is binary: it goes to a file of its own, never to the terminal,
// never over an input, and a build without the library says so.
TEST(SearchWorkbook, GoesOnlyToAFileOfItsOwn) {
    TempDir dir;
    test::writeLoaderDataFile(dir / "data.dat", test::kSampleFrames, {{utf8ToCp865("4ø"), datelikeBlock()}});
    const bool builtIn = DOVUDIR_TOOL_XLSX;
    const std::string notBuiltIn = "--format xlsx: not built in";
    struct Case {
        std::string args;
        std::string message;
    } cases[] = {
        {"data.dat --value 4ø --format xlsx", builtIn ? "--format xlsx needs -o FILE" : notBuiltIn},
        {"data.dat --value 4ø --format xlsx -o data.dat", builtIn ? "-o data.dat is data.dat itself" : notBuiltIn},
        {"data.dat --value 4ø --format tsv -o book.xlsx", "-o is for --format xlsx"},
        {"data.dat --value 4ø -o book.xlsx", "-o is for --format xlsx"},
    };
    const std::string before = dir.read("data.dat");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::ChildResult run = searchTool(dir, c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(dir / "book.xlsx"));
        EXPECT_EQ(dir.read("data.dat"), before);
    }
}

}  // namespace
}  // namespace dovudir
