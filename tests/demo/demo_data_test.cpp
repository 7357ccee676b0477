// The demonstration data that `make run` starts on, built by the two tools
// exactly as the build does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "console/scripted_console.h"
#include "datafile/data_check.h"
#include "datafile/file_bytes.h"
#include "datafile/record_reader.h"
#include "shell/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

namespace fs = std::filesystem;

// The catalogue's values and the number of each one's last printing.
struct CatalogueValue {
    std::string_view value;
    int lastPrinting;
};
constexpr CatalogueValue kCatalogue[] = {
    {"2s", 9},       {"3s", 5},      {"4s", 13},     {"8s", 4},      {"16s", 2},
    {"48s", 1},      {"3ø"_cp, 28},  {"4ø"_cp, 130}, {"5ø"_cp, 4},   {"8ø"_cp, 121},
    {"12ø"_cp, 32},  {"16ø"_cp, 33}, {"20ø"_cp, 7},  {"25ø"_cp, 13}, {"50ø"_cp, 14},
    {"100ø"_cp, 11}, {"1c", 10},     {"3c", 9},      {"4c", 4},      {"5c", 8},
    {"7c", 2},       {"10c", 8},     {"12c", 2},     {"14c", 1},     {"50c", 2},
};

int run(const std::string& command) { return std::system(command.c_str()); }

std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

class DemoDataFile {
public:
    DemoDataFile() {
        std::string pattern = (fs::temp_directory_path() / "dovudir-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp dir");
        dir_ = pattern;
        const fs::path build = DOVUDIR_BUILD_DIR;
        source_ = dir_ / "demo.txt";
        data_ = dir_ / "RMO-304.DAT";
        built_ = run(quoted(build / "dovudir-demo-data") + " " + quoted(source_)) == 0 &&
                 run(quoted(build / "dovudir-data") + " build " + quoted(source_) + " -o " + quoted(data_)) == 0;
    }
    ~DemoDataFile() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    bool built() const { return built_; }
    const fs::path& dir() const { return dir_; }
    const fs::path& source() const { return source_; }
    const fs::path& data() const { return data_; }

private:
    fs::path dir_, source_, data_;
    bool built_ = false;
};

const DemoDataFile& demoFile() {
    static const DemoDataFile file;
    return file;
}

// A program state with the demonstration file open, as the program has it.
struct Reader {
    ScriptedConsole console;  // no keys: a damaged-file screen ends the test
    std::unique_ptr<ProgramState> state;

    Reader() : state(std::make_unique<ProgramState>(console, demoFile().dir())) {
        EXPECT_TRUE(state->dataFile.open(state->dataFilePath(), DataFile::Mode::readOnly));
    }
};

class DemoData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demoFile().built()) << "the tools did not build the demonstration file"; }
};

TEST_F(DemoData, IsWrittenTheSameEveryTimeAndSaysItIsMadeUp) {
    const fs::path again = demoFile().dir() / "again.txt";
    ASSERT_EQ(run(quoted(fs::path(DOVUDIR_BUILD_DIR) / "dovudir-demo-data") + " > " + quoted(again)), 0);
    auto first = readFileBytes(demoFile().source());
    auto second = readFileBytes(again);
    ASSERT_TRUE(std::holds_alternative<Bytes>(first) && std::holds_alternative<Bytes>(second));
    EXPECT_TRUE(std::get<Bytes>(first) == std::get<Bytes>(second));

    Reader reader;
    const Text firstLine = readRecord(*reader.state, 0);
    EXPECT_EQ(firstLine.substr(0, 1), "^");
    EXPECT_NE(cp865ToUtf8(firstLine).find("Made-up"), std::string::npos);
}

TEST_F(DemoData, TheDataToolFindsNothingWrong) {
    auto bytes = readFileBytes(demoFile().data());
    ASSERT_TRUE(std::holds_alternative<Bytes>(bytes));
    CheckReport report = checkDataFile(std::get<Bytes>(bytes));
    EXPECT_TRUE(report.passed()) << formatCheckReport(report);
    EXPECT_TRUE(report.frameSection.ended);
    std::vector<Text> names;
    for (const SectionSummary& block : report.blocks) {
        EXPECT_TRUE(block.ended) << cp865ToUtf8(block.name);
        names.push_back(block.name);
    }
    std::vector<Text> catalogueNames;
    for (const CatalogueValue& entry : kCatalogue) catalogueNames.emplace_back(entry.value);
    EXPECT_EQ(names, catalogueNames);
    // About the size of a real file, which the benchmarks rely on.
    EXPECT_GT(std::get<Bytes>(bytes).size(), 1'500'000u);
}

}  // namespace
}  // namespace dovudir
