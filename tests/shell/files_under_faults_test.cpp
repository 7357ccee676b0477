// The whole program over data and settings files that are not what they
// should be: each run ends the way it should, never hangs, and leaves the
// old settings either as they were or replaced by a whole new line.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

#include "console/keys.h"
#include "support/scripted_console.h"
#include "shell/program.h"
#include "support/data_fixture.h"
#include "support/temp_dir.h"
#include "text/text_helpers.h"

namespace dovudir {
namespace {

using test::TempDir;

// Three printings of 4ø, each with a position of its own.
constexpr std::string_view kSource =
    "E1\n"
    "A  1      1\n"
    "^F\n"
    "[value 4ø]\n"
    "T65\n"
    "X0\n"
    "A  1      2       1\n"
    "T66\n"
    "A  2      3       2\n"
    "T67\n"
    "A  3      4       3\n"
    "^F\n";

// The old settings: 4ø over 65-67, a single stamp.
const std::string_view kOldSettings =
    "\"4ø\",\"65\",\"67\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",\"·\",1\r\n"_cp;

// The offset of the text record that holds the block's "A  2" line: the
// fifth record behind the block header.
std::size_t secondPrintingsLine(const Bytes& file) {
    for (std::size_t at = 0; at + 20 <= file.size(); at += 20)
        if (file[at] == 0x82 && file[at + 1] == 2 && file[at + 2] == '4') return at + 5 * 20;
    throw std::runtime_error("no block for 4ø");
}

void writeBytes(const TempDir& dir, const Bytes& bytes) {
    dir.write("RMO-304.DAT", std::string(bytes.begin(), bytes.end()));
}

// keptAsTheyWere: the same bytes; stillNoFile: what stood in the file's
// place is still there, not replaced by a file.
enum class Settings { keptAsTheyWere, wholeNewLine, stillNoFile };

struct Case {
    const char* name;
    void (*makeDataFile)(const TempDir&);
    void (*makeSettings)(const TempDir&);
    int status;
    const char* lastScreenRow2;  // the error line, or "" for the form
    Settings settings;
};

void oldSettings(const TempDir& dir) { dir.write("RMO-304.CFG", kOldSettings); }

void readOnlySettings(const TempDir& dir) {
    oldSettings(dir);
    ASSERT_EQ(::chmod((dir / "RMO-304.CFG").c_str(), 0444), 0);
}

void goodDataFile(const TempDir& dir) { test::writeDataFile(dir, kSource); }

// What is no regular file counts as no file: a first start, whose info page
// takes the first key, and whose save on quitting is skipped.
void fifoSettings(const TempDir& dir) { ASSERT_EQ(::mkfifo((dir / "RMO-304.CFG").c_str(), 0644), 0); }
void folderSettings(const TempDir& dir) { std::filesystem::create_directory(dir / "RMO-304.CFG"); }
void linkedFifoSettings(const TempDir& dir) {
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("fifo", dir / "RMO-304.CFG");
}

// A link to a file of the user's outside the program's files, as an
// unpacked archive can hold one.
void linkedSettings(const TempDir& dir) {
    dir.write("dot-bashrc", "alias ll='ls -l'\n");
    std::filesystem::create_symlink("dot-bashrc", dir / "RMO-304.CFG");
}

const Case kCases[] = {
    {"no data file", [](const TempDir&) {}, oldSettings, 1, "  Error 1: Data-file RMO-304.DAT not found  ",
     Settings::keptAsTheyWere},
    {"data file is a FIFO", [](const TempDir& dir) { ASSERT_EQ(::mkfifo((dir / "RMO-304.DAT").c_str(), 0644), 0); },
     oldSettings, 1, "  Error 1: Data-file RMO-304.DAT not found  ", Settings::keptAsTheyWere},
    {"data file is a folder", [](const TempDir& dir) { std::filesystem::create_directory(dir / "RMO-304.DAT"); },
     oldSettings, 1, "  Error 1: Data-file RMO-304.DAT not found  ", Settings::keptAsTheyWere},
    // An empty file holds no block: the search finds nothing.
    {"data file is empty", [](const TempDir& dir) { dir.write("RMO-304.DAT", ""); }, oldSettings, 0, "",
     Settings::wholeNewLine},
    // Cut inside the second printing: the block runs past the end of the
    // file, which is damaged like one with a damaged record.
    {"data file is truncated",
     [](const TempDir& dir) {
         Bytes bytes = test::compiled(kSource);
         bytes.resize(secondPrintingsLine(bytes) + 7);
         writeBytes(dir, bytes);
     },
     oldSettings, 1, nullptr, Settings::keptAsTheyWere},
    {"a damaged record in the middle of the block",
     [](const TempDir& dir) {
         Bytes bytes = test::compiled(kSource);
         bytes[secondPrintingsLine(bytes) + 19] ^= 1;
         writeBytes(dir, bytes);
     },
     oldSettings, 1, nullptr, Settings::keptAsTheyWere},
    {"settings file is read-only", goodDataFile, readOnlySettings, 0, "", Settings::keptAsTheyWere},
    {"settings file is a FIFO", goodDataFile, fifoSettings, 0, "", Settings::stillNoFile},
    {"settings file is a folder", goodDataFile, folderSettings, 0, "", Settings::stillNoFile},
    {"settings file is a link to a FIFO", goodDataFile, linkedFifoSettings, 0, "", Settings::stillNoFile},
    // Read through, never written through.
    {"settings file is a link to a regular file", goodDataFile, linkedSettings, 0, "", Settings::keptAsTheyWere},
};

TEST(FilesUnderFaults, EachEndsAsItShouldAndKeepsTheSettings) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.makeDataFile(dir);
        c.makeSettings(dir);
        const auto kindBefore = std::filesystem::status(dir / "RMO-304.CFG").type();
        const auto nameBefore = std::filesystem::symlink_status(dir / "RMO-304.CFG").type();
        const std::string before = c.settings == Settings::stillNoFile ? "" : dir.read("RMO-304.CFG");
        // Search, then quit: an error screen takes the first key instead.
        ScriptedConsole console({keys::enter, keys::esc, "x"});
        EXPECT_EQ(runDovudir(console, dir.path()).status, c.status);

        const Text row2 = console.lastFrame().rowText(2);
        if (c.lastScreenRow2 == nullptr) {
            EXPECT_TRUE(row2.starts_with("  Error 3: Data-file RMO-304.DAT is corrupt  ")) << row2;
        } else if (*c.lastScreenRow2 != '\0') {
            EXPECT_EQ(row2, padRight(c.lastScreenRow2, 80));
        }
        EXPECT_EQ(std::filesystem::symlink_status(dir / "RMO-304.CFG").type(), nameBefore);
        if (c.settings == Settings::stillNoFile) {
            EXPECT_EQ(std::filesystem::status(dir / "RMO-304.CFG").type(), kindBefore);
            continue;
        }
        const std::string after = dir.read("RMO-304.CFG");
        if (c.settings == Settings::keptAsTheyWere) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_EQ(after.substr(0, 5), "\"4ø\","_cp) << after;
            EXPECT_TRUE(after.ends_with(",1\r\n")) << after;
        }
    }
}

// A console that puts a link in place of the settings file once the program
// has read it, before the first key.
class LinkPlantingConsole : public ScriptedConsole {
public:
    LinkPlantingConsole(KeyScript keys, const TempDir& dir) : ScriptedConsole(std::move(keys)), dir_(dir) {}
    Key readKey() override {
        if (!planted_) {
            planted_ = true;
            std::filesystem::remove(dir_ / "RMO-304.CFG");
            std::filesystem::create_symlink("dot-bashrc", dir_ / "RMO-304.CFG");
        }
        return ScriptedConsole::readKey();
    }

private:
    const TempDir& dir_;
    bool planted_ = false;
};

// The saves of the search and of quitting find the link and leave it and
// the file it leads to as they were, and the run says why once at the end.
TEST(FilesUnderFaults, ALinkPlantedWhileTheProgramRunsIsNotWrittenThrough) {
    TempDir dir;
    goodDataFile(dir);
    oldSettings(dir);
    dir.write("dot-bashrc", "alias ll='ls -l'\n");
    LinkPlantingConsole console({keys::enter, keys::esc}, dir);
    const ProgramEnd end = runDovudir(console, dir.path());
    EXPECT_EQ(end.status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "RMO-304.CFG"));
    EXPECT_EQ(dir.read("dot-bashrc"), "alias ll='ls -l'\n");
    EXPECT_EQ(end.unsavedNote,
              "the search form could not be saved to " + (dir / "RMO-304.CFG").string() + ": it is a symbolic link");
}

// A console whose terminal is closed once its keys have run out: the
// program ends as on a hang-up.
class HangingUpConsole : public ScriptedConsole {
public:
    using ScriptedConsole::ScriptedConsole;
    Key readKey() override {
        if (keysLeft() == 0) {
            present();
            throw ConsoleEnded{128 + SIGHUP, SIGHUP};
        }
        return ScriptedConsole::readKey();
    }
};

// Where the hang-up comes decides what is saved: the form where Esc would
// save it, nothing where Esc would not.
TEST(FilesUnderFaults, AHangUpSavesOnlyWhereEscWould) {
    struct HangUpCase {
        const char* name;
        bool firstStart;
        KeyScript keys;  // before the hang-up
        bool damaged;
        const char* settingsEnd;  // the end of the file afterwards; nullptr: as before, or none
    };
    const HangUpCase cases[] = {
        {"on the form", false, {keys::f3}, false, ",3\r\n"},
        {"on the info page opened from the form", false, {keys::f3, keys::altI}, false, ",3\r\n"},
        {"on the first start's info page", true, {}, false, nullptr},
        {"in the viewer", false, {keys::f3, keys::altS, "t", "6", "6", keys::enter}, false, ",3\r\n"},
        {"on the damaged-file screen", false, {keys::f3, keys::enter}, true, nullptr},
    };
    for (const HangUpCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        Bytes bytes = test::compiled(kSource);
        if (c.damaged) bytes[secondPrintingsLine(bytes) + 19] ^= 1;
        writeBytes(dir, bytes);
        if (!c.firstStart) oldSettings(dir);
        HangingUpConsole console(c.keys);
        const ProgramEnd end = runDovudir(console, dir.path());
        EXPECT_EQ(end.signal, SIGHUP);
        if (c.damaged) {
            EXPECT_TRUE(console.lastFrame().rowText(2).starts_with("  Error 3"));
        }
        if (c.settingsEnd == nullptr && c.firstStart) {
            EXPECT_FALSE(std::filesystem::exists(dir / "RMO-304.CFG"));
        } else if (c.settingsEnd == nullptr) {
            EXPECT_EQ(dir.read("RMO-304.CFG"), kOldSettings);
        } else {
            const std::string after = dir.read("RMO-304.CFG");
            EXPECT_TRUE(after.ends_with(c.settingsEnd)) << after;
            // The viewer's printing 66 is no part of the saved form.
            EXPECT_EQ(after.substr(0, 15), "\"4ø\",\"65\",\"67\","_cp) << after;
        }
    }
}

}  // namespace
}  // namespace dovudir
