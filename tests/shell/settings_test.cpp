#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "shell/startup_form.h"
#include "support/settings_helpers.h"
#include "support/form_harness.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

using test::FormHarness;

const std::filesystem::path kDemoData = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";

// The whole form on one line: value|from-to|stamp 1|stamp 2|stamp 3|count,
// each stamp as pos,orientation,RM,OM,OF.
std::string formSummary(const SearchForm& f) {
    std::string out = f.value + "|" + f.printingFrom + "-" + f.printingTo;
    for (const StampRow& s : f.stamps)
        out += "|" + s.pos + "," + s.frameOrientation + "," + s.frameType + "," + s.ovalType + "," + s.ofCode;
    return cp865ToUtf8(out + "|" + std::to_string(f.stampCount));
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

const std::string_view kFirstRunLine =
    "\"4ø\",\"65\",\"70\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"D\",\"A\",\"·\",\"·\",\"·\",\"·\",2\r\n"_cp;

TEST(Settings, FirstRunShowsTheInfoPageAndSavesAsTheExample) {
    FormHarness harness;
    harness.console.keepAllFrames();
    harness.console.addKeys({"x"});
    test::loadStartupForm(harness.state, harness.console);
    ASSERT_EQ(harness.console.frames().size(), 1u);  // the info page, waiting for its key
    EXPECT_EQ(harness.console.frames()[0].textAt(25, 25, 29), "- Press any key to continue -");
    EXPECT_EQ(formSummary(harness.state.form), "4ø|65-70|·,·,D,·,·|·,·,A,·,·|·,·,·,·,·|2");
    EXPECT_EQ(harness.state.catalogue.valueKnown, 1);
    EXPECT_EQ(harness.state.catalogue.lastPrinting, "130");

    test::saveSettings(harness.state);
    EXPECT_EQ(harness.state.ioErrorFlag, 0);
    const std::string saved = harness.dir.read("RMO-304.CFG");
    EXPECT_EQ(saved.size(), 78u);
    EXPECT_EQ(saved, kFirstRunLine);
}

TEST(Settings, EveryFieldRoundTrips) {
    FormHarness writer;
    SearchForm& f = writer.state.form;
    f.value = Text("20ø"_cp);
    f.printingFrom = "1a";
    f.printingTo = "7";
    f.stampCount = 3;
    f.stamps[0] = {"8", "R", "5D", "2", "1.87"};
    f.stamps[1] = {"9", "O", Text("÷"_cp), "*", "12.345"};
    f.stamps[2] = {"0", Text("·"_cp), "3h", Text("÷"_cp), ""};
    const std::string before = formSummary(f);
    test::saveSettings(writer.state);
    EXPECT_EQ(writer.dir.read("RMO-304.CFG"),
              "\"20ø\",\"1a\",\"7\",\"8\",\"9\",\"0\",\"2\",\"*\",\"÷\",\"1.87\",\"12.345\",\"\",\"5D\",\"÷\",\"3h\","
              "\"R\",\"O\",\"·\",3\r\n"_cp);

    FormHarness reader;
    reader.dir.write("RMO-304.CFG", writer.dir.read("RMO-304.CFG"));
    test::loadStartupForm(reader.state, reader.console);
    EXPECT_EQ(formSummary(reader.state.form), before);
    EXPECT_EQ(reader.console.presentCount(), 0);  // no info page when a file exists
    EXPECT_EQ(reader.console.screen().palette(5), 56);  // the colours of 20ø
    EXPECT_EQ(reader.console.screen().palette(6), 4);
}

// An extended key is byte 0 and its scan code, which may be any byte, a
// quotation mark (Alt-G) among them; typed after a digit, into every field,
// the form saved must read back as it stood.
TEST(Settings, EveryExtendedKeyTypedIntoAFieldReadsBackAsTheSameForm) {
    struct Place {
        int col, row;
    };
    std::vector<Place> places = {{2, 1}, {2, 2}, {3, 2}};
    for (int row = 4; row <= 8; ++row)
        for (int col = 1; col <= 3; ++col) places.push_back({col, row});
    FormHarness harness;
    FormHarness reader;
    for (int code = 1; code <= 255; ++code) {
        // These two leave the form for a screen of their own.
        if (code == keys::altI.scanCode() || code == keys::altS.scanCode()) continue;
        SCOPED_TRACE("scan code " + std::to_string(code));
        harness.standardForm();
        for (const Place& place : places) {
            harness.placeCursor(place.col, place.row);
            harness.state.cursor.editBuffer.clear();
            harness.press({"1", keys::extended(code)});
        }
        test::saveSettings(harness.state);
        ASSERT_EQ(harness.state.ioErrorFlag, 0);
        reader.dir.write("RMO-304.CFG", harness.dir.read("RMO-304.CFG"));
        test::readSettingsFile(reader.state);
        reader.state.form.printingFrom = reader.state.savedPrintingFrom;
        reader.state.form.printingTo = reader.state.savedPrintingTo;
        ASSERT_EQ(formSummary(reader.state.form), formSummary(harness.state.form));
    }
}

TEST(Settings, ReadingIsLenient) {
    struct Case {
        const char* name;
        std::string_view file;
        std::string_view form;  // formSummary after loading
    };
    const Case cases[] = {
        {"an empty first item becomes 4ø, the range stays",
         "\"\",\"65\",\"70\",\"1\",\"2\",\"3\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",2\r\n"_cp,
         "4ø|65-70|1,·,·,·,·|2,·,·,·,·|3,·,·,·,·|2"},
        {"a short file fills what it has", "\"3s\",\"2\"", "3s|2-|·,·,·,·,·|·,·,·,·,·|·,·,·,·,·|0"},
        {"a file cut after a line end", "\"3s\",\"2\",\"4\",\"7\"\r\n", "3s|2-4|7,·,·,·,·|·,·,·,·,·|·,·,·,·,·|0"},
        {"an empty file", "", "4ø|-|·,·,·,·,·|·,·,·,·,·|·,·,·,·,·|0"},
        {"unquoted items run to the comma",
         "2s, 3 ,7,1,2,3,·,·,·,·,·,·,5D,·,·,R,·,·,3\r\n"_cp, "2s|3 -7|1,R,5D,·,·|2,·,·,·,·|3,·,·,·,·|3"},
        {"blanks and tabs after a quoted item",
         "  \"2s\" \t,\"3\"  ,\"7\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\", 1\n",
         "2s|3-7|,,,,|,,,,|,,,,|1"},
        {"a quoted item keeps commas",
         "\"4o\",\"1,2\",\"9\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",2\r\n",
         "4ø|1,2-9|,,,,|,,,,|,,,,|2"},
        {"items may continue on the next line", "\"2s\"\r\n\"3\"\n\"7\"\r\n", "2s|3-7|·,·,·,·,·|·,·,·,·,·|·,·,·,·,·|0"},
        // It could not be saved back between quotation marks.
        {"a quotation mark inside an unquoted item reads as *", "2s,3,7,2\",\"x\"y\"", "2s|3-7|2*,·,·,·,·|x,·,·,·,·|·,·,·,·,·|0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        harness.dir.write("RMO-304.CFG", std::string(c.file));
        test::loadStartupForm(harness.state, harness.console);
        EXPECT_EQ(formSummary(harness.state.form), c.form);
    }
}

TEST(Settings, TheCountIsReadAsANumber) {
    struct Case {
        std::string_view item;
        int stampCount;
    };
    const Case cases[] = {
        {"2", 2}, {"x", 0}, {"\"3\"", 0}, {"2.6", 3}, {"3 x", 3}, {"1,8", 1}, {"0.5", 1}, {"3.4", 3},
        // Not a count the form knows: not taken, the count stays as start-up left it.
        {"0", 0}, {"4", 0}, {"150", 0}, {"20000", 0}, {"-2", 0}, {" 1e1", 0}, {"3.5", 0}, {"99999", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item));
        FormHarness harness;
        std::string line;
        for (int i = 0; i < 18; ++i) line += "\"a\",";
        harness.dir.write("RMO-304.CFG", line + std::string(c.item) + "\r\n");
        test::loadStartupForm(harness.state, harness.console);
        EXPECT_EQ(harness.state.form.stampCount, c.stampCount);
    }
}

TEST(Settings, AnItemHoldsAtMost255Characters) {
    FormHarness harness;
    harness.dir.write("RMO-304.CFG", "\"2s\",\"" + std::string(300, '7') + "\"," + std::string(300, '8') + ",\"5\"\r\n");
    test::loadStartupForm(harness.state, harness.console);
    EXPECT_EQ(harness.state.form.printingFrom, std::string(255, '7'));
    EXPECT_EQ(harness.state.form.printingTo, std::string(255, '8'));
    EXPECT_EQ(harness.state.form.stamps[0].pos, "5");
}

// The first-run line with some of its 18 text items replaced.
std::string settingsLineWith(std::initializer_list<std::pair<int, std::string_view>> items) {
    std::vector<std::string> texts(18, Text(kEmptyMark));
    texts[0] = Text("4ø"_cp);
    texts[1] = "65";
    texts[2] = "70";
    texts[12] = "D";
    texts[13] = "A";
    for (const auto& [item, text] : items) texts[static_cast<std::size_t>(item - 1)] = text;
    std::string line;
    for (const std::string& text : texts) line += "\"" + text + "\",";
    return line + "2\r\n";
}

// A stored item longer than its place on the form is what the form holds:
// Return searches with it and Alt-S views its printing. Counts are those of
// the demonstration data.
TEST(Settings, ALongItemIsSearchedAndViewedAsStored) {
    struct Case {
        const char* name;
        std::string line;
        std::string form;        // formSummary after loading
        int hits;                // after Return; -1: Return only beeps
        std::string_view title;  // the viewer's row 1
        std::string_view cell1;  // its position 1, which printings 9a and 9b-10 show differently
    };
    const Case cases[] = {
        // Three characters set no frame-type rule: the hits of no RM for stamp 1, not those of "5D".
        {"RM 5D1", settingsLineWith({{13, "5D1"}}), "4ø|65-70|·,·,5D1,·,·|·,·,A,·,·|·,·,·,·,·|2", 24,
         "4 øre tryk 65 A-ark  Ovalskema OM/OF", "↑░░░ "},
        {"printing 9b-10", settingsLineWith({{1, "8ø"_cp}, {2, "9b-10"}, {3, "12"}}),
         "8ø|9b-10-12|·,·,D,·,·|·,·,A,·,·|·,·,·,·,·|2", 24, "8 øre tryk 9b-10 A-ark  Ovalskema OM/OF", "↓ 3  "},
        {"value 100øX", settingsLineWith({{1, "100øX"_cp}}), "100øX|65-70|·,·,D,·,·|·,·,A,·,·|·,·,·,·,·|2", -1,
         " tryk 65 A-ark  Ovalskema OM/OF", " ·   "},
        {"OF 12.3456789", settingsLineWith({{10, "12.3456789"}}),
         "4ø|65-70|·,·,D,·,12.3456789|·,·,A,·,·|·,·,·,·,·|2", 0,
         "4 øre tryk 65 A-ark  Ovalskema OM/OF", "↑░░░ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        std::filesystem::copy_file(kDemoData, harness.dir / "RMO-304.DAT", std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(harness.state.dataFile.open(harness.state.dataFilePath(), DataFile::Mode::readOnly));
        harness.dir.write("RMO-304.CFG", c.line);
        test::loadStartupForm(harness.state, harness.console);
        EXPECT_EQ(formSummary(harness.state.form), c.form);

        harness.press({"\r"});
        EXPECT_EQ(harness.state.results.foundCount, c.hits);
        EXPECT_EQ(harness.console.beeps(), c.hits < 0 ? 1 : 0);

        harness.press({keys::altS});
        EXPECT_EQ(cp865ToUtf8(trimRight(harness.console.screen().textAt(1, 11, 70))), c.title);
        EXPECT_EQ(cp865ToUtf8(harness.console.screen().textAt(3, 11, 5)), c.cell1);
    }
}

TEST(Settings, AReadOnlyFileIsLeftAlone) {
    // The mode bits are honoured even for root, who could write anyway.
    FormHarness harness;
    harness.standardForm();
    harness.dir.write("RMO-304.CFG", "old");
    std::filesystem::permissions((harness.dir / "RMO-304.CFG"), std::filesystem::perms::owner_read |
                                                           std::filesystem::perms::group_read |
                                                           std::filesystem::perms::others_read);
    test::saveSettings(harness.state);
    EXPECT_EQ(harness.state.ioErrorFlag, 1);
    EXPECT_EQ(harness.dir.read("RMO-304.CFG"), "old");
    EXPECT_EQ(modeOf((harness.dir / "RMO-304.CFG")), 0444u);
}

// Lowers the file size limit so that every write beyond it fails, as on a
// full disk; works for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit lowered = saved_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST(Settings, AFailedWriteLeavesTheOldFileWhole) {
    FormHarness harness;
    harness.standardForm();
    const std::string old(kFirstRunLine);
    harness.dir.write("RMO-304.CFG", old);
    harness.state.form.value = "2s";
    {
        FileSizeLimit limit(10);
        test::saveSettings(harness.state);
    }
    EXPECT_EQ(harness.state.ioErrorFlag, 1);
    EXPECT_EQ(harness.dir.read("RMO-304.CFG"), old);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(harness.dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"RMO-304.CFG", "RMO-304.DAT"}));  // no temporary left

    test::saveSettings(harness.state);
    EXPECT_EQ(harness.state.ioErrorFlag, 0);
    EXPECT_EQ(harness.dir.read("RMO-304.CFG").substr(0, 5), "\"2s\",");
}

TEST(Settings, ReplacingKeepsTheFilesMode) {
    FormHarness harness;
    harness.standardForm();
    harness.dir.write("RMO-304.CFG", "old");
    ::chmod((harness.dir.path() / "RMO-304.CFG").c_str(), 0640);
    test::saveSettings(harness.state);
    EXPECT_EQ(harness.dir.read("RMO-304.CFG").substr(0, 5), "\"4ø\","_cp);
    EXPECT_EQ(modeOf(harness.dir.path() / "RMO-304.CFG"), 0640u);
}

// Return saves the form at every search: a file that holds exactly its line
// is kept as it is, with no less said about what may not be written.
TEST(Settings, AFileThatHoldsTheLineIsKeptAndStillChecked) {
    FormHarness harness;
    harness.standardForm();
    const std::filesystem::path file = harness.dir.path() / "RMO-304.CFG";
    test::saveSettings(harness.state);
    const std::string line = harness.dir.read("RMO-304.CFG");
    struct Case {
        const char* what;
        std::string held;
        mode_t mode;
        int flag;
        bool kept;  // the same file, not a new one in its place
    } cases[] = {
        {"the line", line, 0644, 0, true},
        {"the line, read-only", line, 0444, 1, true},
        {"the line and more", line + "x", 0644, 0, false},
        {"the line cut short", line.substr(0, line.size() - 1), 0644, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        harness.dir.write("RMO-304.CFG", c.held);
        ::chmod(file.c_str(), c.mode);
        struct stat before {};
        ::stat(file.c_str(), &before);
        test::saveSettings(harness.state);
        EXPECT_EQ(harness.state.ioErrorFlag, c.flag);
        EXPECT_EQ(harness.dir.read("RMO-304.CFG"), line);
        struct stat after {};
        ::stat(file.c_str(), &after);
        EXPECT_EQ(after.st_ino == before.st_ino, c.kept);
        EXPECT_EQ(modeOf(file), c.mode);
    }
}

TEST(Settings, ASaveWithoutTheDirectoryChangesNothing) {
    FormHarness harness;
    harness.standardForm();
    ScriptedConsole console;
    ProgramState elsewhere(harness.dir.path() / "missing");
    elsewhere.form = harness.state.form;
    test::saveSettings(elsewhere);
    EXPECT_EQ(elsewhere.ioErrorFlag, 1);
    EXPECT_FALSE(std::filesystem::exists(harness.dir.path() / "missing"));
}

// A FIFO stands in for a device here: a test that broke one would break the
// machine's /dev/null. A link, even to a regular file, is never written
// through: it may lead to any file of the user's.
TEST(Settings, ASaveNeverReplacesWhatIsNotARegularFile) {
    struct Case {
        const char* name;
        std::filesystem::file_type kind;  // of what RMO-304.CFG leads to
        bool throughLink;
    };
    const Case cases[] = {
        {"FIFO", std::filesystem::file_type::fifo, false},
        {"link to a FIFO", std::filesystem::file_type::fifo, true},
        {"folder", std::filesystem::file_type::directory, false},
        {"link to a folder", std::filesystem::file_type::directory, true},
        {"link to a regular file", std::filesystem::file_type::regular, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        harness.standardForm();
        const std::filesystem::path thing = harness.dir / (c.throughLink ? "elsewhere" : "RMO-304.CFG");
        if (c.kind == std::filesystem::file_type::fifo) {
            ASSERT_EQ(::mkfifo(thing.c_str(), 0644), 0);
        } else if (c.kind == std::filesystem::file_type::regular) {
            harness.dir.write("elsewhere", "old");
        } else {
            std::filesystem::create_directory(thing);
        }
        if (c.throughLink) std::filesystem::create_symlink("elsewhere", harness.dir / "RMO-304.CFG");

        test::saveSettings(harness.state);
        EXPECT_EQ(harness.state.ioErrorFlag, 1);
        EXPECT_EQ(std::filesystem::symlink_status(thing).type(), c.kind);
        EXPECT_EQ(std::filesystem::is_symlink(harness.dir / "RMO-304.CFG"), c.throughLink);
        if (c.kind == std::filesystem::file_type::regular) {
            EXPECT_EQ(harness.dir.read("elsewhere"), "old");
        }
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(harness.dir.path())) ++entries;
        EXPECT_EQ(entries, c.throughLink ? 3u : 2u);  // no temporary left beside it
    }
}

// Whatever the name leads to, start-up goes on at once: what is not a
// regular file counts as no file (the first-run form and the info page).
TEST(Settings, OnlyARegularFileIsRead) {
    struct Case {
        const char* name;
        void (*make)(const std::filesystem::path&);
    };
    const Case cases[] = {
        {"link to a device that never ends", [](const std::filesystem::path& p) {
             std::filesystem::create_symlink("/dev/zero", p);
         }},
        {"FIFO nobody writes to", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness harness;
        c.make(harness.dir / "RMO-304.CFG");
        harness.console.keepAllFrames();
        harness.console.addKeys({"x"});
        test::loadStartupForm(harness.state, harness.console);
        EXPECT_EQ(harness.console.frames().size(), 1u);  // the info page
        EXPECT_EQ(formSummary(harness.state.form), "4ø|65-70|·,·,D,·,·|·,·,A,·,·|·,·,·,·,·|2");
    }
}

TEST(Settings, OnlyWhatALineCanHoldIsRead) {
    FormHarness harness;
    harness.dir.write("RMO-304.CFG", std::string(kFirstRunLine));
    // A gigabyte behind the line (a hole, so it costs no disk): read whole, it
    // took seconds and more memory than a small machine has.
    std::filesystem::resize_file(harness.dir / "RMO-304.CFG", std::uintmax_t{1} << 30);
    const auto started = std::chrono::steady_clock::now();
    test::loadStartupForm(harness.state, harness.console);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(formSummary(harness.state.form), "4ø|65-70|·,·,D,·,·|·,·,A,·,·|·,·,·,·,·|2");
    EXPECT_EQ(harness.console.presentCount(), 0);  // no info page: the file was there
}

}  // namespace
}  // namespace dovudir
