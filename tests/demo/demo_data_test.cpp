// The demonstration data that `make run` starts on: built by the two tools
// exactly as the build does, then read through the program's own loader.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

#include "console/screen.h"
#include "datatool/content_check.h"
#include "datatool/data_check.h"
#include "datatool/file_bytes.h"
#include "datafile/printing_loader.h"
#include "datafile/record_reader.h"
#include "datafile/value_pass.h"
#include "schema/schema_tables.h"
#include "search/start_printing_table.h"
#include "search/palette_view.h"
#include "search/value_catalogue.h"
#include "state/program_state.h"
#include "support/child_process.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

namespace fs = std::filesystem;

// The values of the catalogue, each of which must have a block.
std::vector<std::string_view> catalogueNames() {
    std::vector<std::string_view> names;
    for (const CatalogueValue& entry : catalogueValues()) names.push_back(entry.value);
    return names;
}

// More calls than any block has printings: a loader that never ends fails here.
constexpr int kMaxCalls = 400;

// Runs one of the build's programs; true when it succeeds.
bool run(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), (fs::path(DOVUDIR_BUILD_DIR) / program).string());
    return test::runChild(args).status == 0;
}

class DemoDataFile {
public:
    DemoDataFile() {
        std::string pattern = (fs::temp_directory_path() / "dovudir-demo-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temp dir");
        dir_ = pattern;
        source_ = dir_ / "demo.txt";
        data_ = dir_ / "RMO-304.DAT";
        built_ = run("dovudir-demo-data", {source_.string()}) &&
                 run("dovudir-data", {"build", source_.string(), "-o", data_.string()});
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
    std::unique_ptr<ProgramState> state;
    std::vector<Text> missingSettings;
    LoaderEvents events;

    Reader() : state(std::make_unique<ProgramState>(demoFile().dir())) {
        EXPECT_TRUE(state->dataFile.open(state->dataFilePath(), DataFile::Mode::readOnly));
        events.frameSetMissing = [this](std::string_view name) { missingSettings.emplace_back(name); };
    }

    // Locates the value's block; the value is then the form's, as the
    // search and the viewer have it.
    bool locate(std::string_view value) {
        value_ = Text(value);
        state->form.value = value_;
        return startValuePass(state->loaderParts(), value, 0);
    }
    // The search's way in: the start-printing table decides where loading begins.
    void startAt(std::string_view printing) {
        state->form.printingFrom = Text(printing);
        state->search.fromNumber = std::max(1, integerOf(printing));
        state->search.toNumber = state->search.fromNumber;
        setSkipTarget(state->form.value, state->form.printingFrom, state->search.fromNumber, state->search.toNumber,
                      state->loader.skipTarget);
        value_ = state->form.value;
        startValuePass(state->loaderParts(), state->form.value, state->loader.skipTarget);
    }
    void next() { loadNextPrinting(state->loaderParts(), value_, &events); }

private:
    Text value_;  // the value of the pass started last
};

// What a printing shows once loaded: every field the search and the viewer read.
std::string picture(const ProgramState& state) {
    std::ostringstream out;
    const LoaderState& loader = state.loader;
    out << "sheets " << loader.sheetCount << " specials " << loader.specialCount << " setting "
        << loader.frameSetName << " margin " << loader.marginSide << "\n";
    for (int p = 1; p <= 240; ++p) {
        const OvalEntry& oval = state.ovals[static_cast<std::size_t>(p)];
        const FrameEntry& frame = state.frames[static_cast<std::size_t>(p)];
        out << p << ": " << oval.om << "|" << oval.of << "|" << oval.ovalUnknown;
        // Frame entries of unused special positions keep what older printings wrote.
        if (p <= 200 + loader.specialCount)
            out << " " << frame.orientation << "|" << frame.rm << "|" << frame.rf << "|" << frame.frameMark << "|"
                << frame.frameUnknown;
        out << "\n";
    }
    return out.str();
}

// The first line where two pictures differ, or "" when they are the same.
std::string firstDifference(const std::string& got, const std::string& expected) {
    std::istringstream a(got), b(expected);
    std::string lineA, lineB;
    while (true) {
        bool moreA = static_cast<bool>(std::getline(a, lineA)), moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "";
        if (!moreA || !moreB || lineA != lineB)
            return "got '" + cp865ToUtf8(moreA ? lineA : "") + "', want '" + cp865ToUtf8(moreB ? lineB : "") + "'";
    }
}

struct LoadedPrinting {
    Text label;
    int number;
    int sheetCount;
    std::string picture;
};

// Every printing of a block, read in one pass from its start.
std::vector<LoadedPrinting> loadWholeBlock(Reader& reader, std::string_view value) {
    std::vector<LoadedPrinting> printings;
    EXPECT_TRUE(reader.locate(value)) << "no block for " << cp865ToUtf8(value);
    for (int call = 0; call < kMaxCalls; ++call) {
        reader.next();
        if (reader.state->loader.printingNumber == 9999) return printings;
        printings.push_back({reader.state->loader.printingLabel, reader.state->loader.printingNumber,
                             reader.state->loader.sheetCount, picture(*reader.state)});
    }
    ADD_FAILURE() << "the block of " << cp865ToUtf8(value) << " does not end";
    return printings;
}

class DemoData : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(demoFile().built()) << "the tools did not build the demonstration file"; }
};

TEST_F(DemoData, IsWrittenTheSameEveryTimeAndSaysItIsMadeUp) {
    const test::ChildResult again = test::runChild({(fs::path(DOVUDIR_BUILD_DIR) / "dovudir-demo-data").string()});
    ASSERT_EQ(again.status, 0);
    auto first = readFileBytes(demoFile().source());
    ASSERT_TRUE(std::holds_alternative<Bytes>(first));
    EXPECT_TRUE(std::get<Bytes>(first) == Bytes(again.out.begin(), again.out.end()));

    Reader reader;
    const Text firstLine = readRecord(reader.state->dataFile, reader.state->recordCache, reader.state->ioErrorFlag, 0);
    EXPECT_EQ(firstLine.substr(0, 1), "^");
    EXPECT_NE(cp865ToUtf8(firstLine).find("Made-up"), std::string::npos);
}

TEST_F(DemoData, TheDataToolFindsNothingWrong) {
    auto bytes = readFileBytes(demoFile().data());
    ASSERT_TRUE(std::holds_alternative<Bytes>(bytes));
    CheckReport report = checkDataFile(std::get<Bytes>(bytes));
    addContentFindings(report, demoFile().data());
    EXPECT_TRUE(report.passed()) << formatCheckReport(report);
    EXPECT_TRUE(report.findings.empty()) << formatCheckReport(report);
    EXPECT_TRUE(report.frameSection.ended);
    std::vector<Text> names;
    for (const SectionSummary& block : report.blocks) {
        EXPECT_TRUE(block.ended) << cp865ToUtf8(block.name);
        names.push_back(block.name);
    }
    const std::vector<std::string_view> values = catalogueNames();
    EXPECT_EQ(names, std::vector<Text>(values.begin(), values.end()));
    // About the size of a real file, which the benchmarks rely on.
    EXPECT_GT(std::get<Bytes>(bytes).size(), 1'500'000u);
}

// The catalogue's last printing and its joint printings, as the program knows them.
struct CatalogueFacts {
    int lastPrinting = 0;
    std::vector<std::pair<int, int>> jointPrintings;
};

CatalogueFacts catalogueFacts(ProgramState& state, std::string_view value) {
    CatalogueFacts facts;
    state.form.value = Text(value);
    Screen screen;  // takes the value's colours
    showValueColours(screen, selectValue(state.form, state.catalogue));
    EXPECT_EQ(state.catalogue.valueKnown, 1);
    facts.lastPrinting = integerOf(state.catalogue.lastPrinting);
    for (int n = 1; n < facts.lastPrinting; ++n) {
        state.form.printingFrom = state.form.printingTo = decimal(n);
        snapPrintingRange(state.form);
        if (state.form.printingTo != decimal(n)) facts.jointPrintings.emplace_back(n, integerOf(state.form.printingTo));
    }
    return facts;
}

TEST_F(DemoData, EveryBlockHoldsTheCataloguesPrintingsWithTheSheetsTheTablesExpect) {
    Reader reader;
    for (std::string_view value : catalogueNames()) {
        SCOPED_TRACE(cp865ToUtf8(value));
        const CatalogueFacts catalogue = catalogueFacts(*reader.state, value);
        std::vector<LoadedPrinting> printings = loadWholeBlock(reader, value);
        ASSERT_FALSE(printings.empty());
        EXPECT_TRUE(reader.missingSettings.empty()) << cp865ToUtf8(reader.missingSettings.front());

        // Each number from 1 to the last is a printing of its own or the
        // upper half of a joint label such as "4-5".
        std::vector<int> covered;
        std::vector<std::pair<int, int>> joint;
        for (const LoadedPrinting& p : printings) {
            EXPECT_EQ(p.number, integerOf(p.label)) << cp865ToUtf8(p.label);
            // The viewer takes the sheet count from the single-sheet table.
            EXPECT_EQ(p.sheetCount, isSingleSheet(value, p.label) ? 1 : 2) << cp865ToUtf8(p.label);
            if (covered.empty() || covered.back() != p.number) covered.push_back(p.number);
            if (auto dash = p.label.find('-'); dash != Text::npos) {
                joint.emplace_back(p.number, integerOf(p.label.substr(dash + 1)));
                covered.push_back(joint.back().second);
            }
        }
        std::vector<int> expected;
        for (int n = 1; n <= catalogue.lastPrinting; ++n) expected.push_back(n);
        EXPECT_EQ(covered, expected);
        EXPECT_EQ(printings.back().number, catalogue.lastPrinting);
        EXPECT_EQ(joint, catalogue.jointPrintings);
    }
}

// A search may begin at any printing: loading from where the start-printing
// table says must give the same picture as reading the block from its start.
// Searches follow each other with the tables of the last one left in place;
// starting from the last printing back, they always hold later data.
TEST_F(DemoData, EveryPrintingLoadsTheSameFromWhereASearchStarts) {
    Reader whole;
    for (std::string_view value : catalogueNames()) {
        SCOPED_TRACE(cp865ToUtf8(value));
        const std::vector<LoadedPrinting> printings = loadWholeBlock(whole, value);
        Reader search;
        ASSERT_TRUE(search.locate(value));
        for (auto wanted = printings.rbegin(); wanted != printings.rend(); ++wanted) {
            // A search names a printing by its label or by its number alone.
            for (const Text& from : {wanted->label, decimal(wanted->number)}) {
                SCOPED_TRACE(cp865ToUtf8(wanted->label + " from " + from));
                search.startAt(from);
                bool reached = false;
                for (int call = 0; call < kMaxCalls && !reached; ++call) {
                    search.next();
                    if (search.state->loader.printingNumber == 9999) break;
                    reached = search.state->loader.printingLabel == wanted->label;
                }
                ASSERT_TRUE(reached);
                EXPECT_EQ(firstDifference(picture(*search.state), wanted->picture), "");
            }
        }
        EXPECT_TRUE(search.missingSettings.empty());
    }
}

// The frame reader passes lines it has read before in the pass without
// reading them again; a pass that forgets all it has read before each
// printing must reach the same pictures and the same reader state.
TEST_F(DemoData, EveryPrintingLoadsTheSameWhenThePassForgetsWhatItRead) {
    auto readerState = [](const LoaderState& loader) {
        std::ostringstream out;
        out << cp865ToUtf8(loader.currentLine) << "|" << loader.readPos << "|" << loader.frameReadPos << "|"
            << cp865ToUtf8(loader.frameSetLoaded) << "|" << loader.frameResumePending << "|"
            << cp865ToUtf8(loader.frameResumeLine) << "|" << loader.frameSheetCount;
        return out.str();
    };
    Reader keeping, forgetting;
    for (std::string_view value : catalogueNames()) {
        SCOPED_TRACE(cp865ToUtf8(value));
        ASSERT_TRUE(keeping.locate(value));
        ASSERT_TRUE(forgetting.locate(value));
        for (int call = 0; call < kMaxCalls; ++call) {
            keeping.next();
            forgetting.state->recordCache.forget();
            forgetting.next();
            SCOPED_TRACE(cp865ToUtf8(keeping.state->loader.printingLabel));
            ASSERT_EQ(readerState(keeping.state->loader), readerState(forgetting.state->loader));
            ASSERT_EQ(firstDifference(picture(*keeping.state), picture(*forgetting.state)), "");
            if (keeping.state->loader.printingNumber == 9999) break;
        }
    }
}

// The viewer's way to a printing, with the label it ends on.
TEST_F(DemoData, ThePrintingsTheFixedTablesNameHaveTheirLabels) {
    struct Case {
        std::string_view value, typed, label;
    };
    const Case cases[] = {
        {"2s", "3", "3a"},           {"2s", "3b", "3b"},          {"4s", "2", "2-3"},
        {"4s", "12", "13"},  // shown with the next printing loaded on top
        {"4ø"_cp, "4", "4-5"},       {"4ø"_cp, "11", "11a"},      {"4ø"_cp, "11b", "11b"},
        {"4ø"_cp, "21", "21a"},      {"4ø"_cp, "21b", "21b"},     {"4ø"_cp, "96", "96-97"},
        {"4ø"_cp, "101", "101-102"}, {"4ø"_cp, "112", "112-113"}, {"4ø"_cp, "130", "130"},
        {"8ø"_cp, "9", "9a"},        {"8ø"_cp, "9b", "9b-10"},    {"8ø"_cp, "10", "9b-10"},
        {"8ø"_cp, "33", "33a"},      {"8ø"_cp, "33b", "33b"},     {"8ø"_cp, "103", "103-104"},
        {"8ø"_cp, "121", "121"},     {"16ø"_cp, "33", "33A"},     {"16ø"_cp, "33b", "33B"},
        {"20ø"_cp, "1", "1a"},       {"20ø"_cp, "1b", "1b"},      {"50ø"_cp, "12", "12-13"},
        {"3c", "6", "6a"},           {"3c", "6b", "6b"},          {"10c", "6", "6a"},
        {"10c", "6b", "6b"},         {"3ø"_cp, "28", "28"},       {"25ø"_cp, "13", "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cp865ToUtf8(Text(c.value) + " " + Text(c.typed)));
        Reader viewer;
        ASSERT_TRUE(viewer.locate(c.value));
        viewer.startAt(normalizeTypedPrinting(c.value, c.typed));
        const Text printing = viewer.state->form.printingFrom;
        for (int call = 0; call < kMaxCalls && viewer.state->search.toNumber > viewer.state->loader.printingNumber; ++call)
            viewer.next();
        if (needsExtraLoad(c.value, printing)) viewer.next();
        EXPECT_EQ(viewer.state->loader.printingLabel, c.label);
    }
}

}  // namespace
}  // namespace dovudir
