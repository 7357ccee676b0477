// The Windows side of the program's files, under wine: the data file's
// opens and reads at an offset, and replacing a whole file. Built into the
// Windows unit tests only; its name keeps it out of the Linux ones.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "datafile/data_file.h"
#include "files/open_file.h"
#include "files/replace_file.h"
#include "files/utf8_path.h"
#include "support/temp_dir.h"

namespace dovudir {
namespace {

using test::TempDir;

TEST(WindowsFiles, TheDataFileOpensOnlyAFileOnADisk) {
    TempDir dir;
    dir.write("RMO-304.DAT", std::string(100, 'x'));
    std::filesystem::create_directory(dir / "folder");
    // NUL and CON are device names that Windows knows in any folder, so they are given bare. They
    // can be opened like files, which is why the refusal has to be tested.
    struct Case {
        const char* name;
        std::filesystem::path path;
        bool opens;
    } cases[] = {
        {"a regular file", dir / "RMO-304.DAT", true},
        {"a folder", dir / "folder", false},
        {"the null device", "NUL", false},
        {"the console", "CON", false},
        {"nothing", dir / "missing.DAT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new DataFile for each case, so that isOpen() tells of this open alone.
        DataFile file;
        EXPECT_EQ(static_cast<bool>(file.open(c.path, DataFile::Mode::readOnly)), c.opens);
        EXPECT_EQ(file.isOpen(), c.opens);
    }
}

TEST(WindowsFiles, ReadsAtAnOffsetWhateverCameBefore) {
    TempDir dir;
    std::string bytes;
    // Each byte holds its own offset, 0 to 199, so the first byte of a read tells where the read
    // began.
    for (int i = 0; i < 200; ++i) bytes += static_cast<char>(i);
    dir.write("RMO-304.DAT", bytes);
    DataFile file;
    ASSERT_TRUE(static_cast<bool>(file.open(dir / "RMO-304.DAT", DataFile::Mode::readOnly)));
    unsigned char buffer[20];
    ASSERT_EQ(file.readAt(180, buffer, sizeof buffer), 20u);
    EXPECT_EQ(buffer[0], 180);
    // Goes backwards: the read before ended at 200, so one that carried on from the file position
    // would find nothing here.
    ASSERT_EQ(file.readAt(40, buffer, sizeof buffer), 20u);
    EXPECT_EQ(buffer[0], 40);
    // Only 190 to 199 are left, so a read across the end gives a short count, not a failure.
    EXPECT_EQ(file.readAt(190, buffer, sizeof buffer), 10u) << "the end of the file";
}

TEST(WindowsFiles, ReplacingAFileWritesItWholeAndLeavesNothingBeside) {
    TempDir dir;
    const std::string line = "\"4\x9b\",\"1\"\r\n";  // a settings line: its CR LF as they are
    ASSERT_EQ(replaceFile(dir / "RMO-304.CFG", line), std::nullopt) << "a new file";
    EXPECT_EQ(dir.read("RMO-304.CFG"), line);
    // Six bytes replace ten, so a tail of the old content would show in the next read.
    ASSERT_EQ(replaceFile(dir / "RMO-304.CFG", "short\n"), std::nullopt) << "over an old one";
    EXPECT_EQ(dir.read("RMO-304.CFG"), "short\n");
    int names = 0;
    // Counts the regular files whatever their names, so a leftover temporary would make it 2.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names += entry.is_regular_file();
    EXPECT_EQ(names, 1) << "no temporary left";
}

TEST(WindowsFiles, AFileThatMayNotBeWrittenOrIsNoFileIsLeftAlone) {
    TempDir dir;
    dir.write("kept.CFG", "old");
    // Asserted, because without the attribute the refusal expected next would have no cause.
    ASSERT_TRUE(SetFileAttributesW((dir / "kept.CFG").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_NE(replaceFile(dir / "kept.CFG", "new"), std::nullopt) << "read-only";
    // Windows does not delete a file that has the read-only attribute, so it is taken off once the
    // refusal has been seen.
    SetFileAttributesW((dir / "kept.CFG").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(dir.read("kept.CFG"), "old");
    std::filesystem::create_directory(dir / "folder");
    EXPECT_NE(replaceFile(dir / "folder", "new"), std::nullopt) << "a folder";
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
}

TEST(WindowsFiles, AFileIsKnownByItsVolumeAndIndexWhateverItsName) {
    TempDir dir;
    dir.write("a.DAT", "a");
    dir.write("b.DAT", "b");
    // A hard link is a second name for the same file, not a copy, so both names must give one
    // identity. b.DAT has the same size but is another file.
    ASSERT_TRUE(CreateHardLinkW((dir / "also-a.DAT").c_str(), (dir / "a.DAT").c_str(), nullptr));
    const auto a = identityOf(dir / "a.DAT");
    // Must hold before the comparisons too: two empty identities would compare equal and prove
    // nothing.
    ASSERT_TRUE(a.has_value());
    EXPECT_NE(a->index, 0u) << "not the stat's inode number 0";
    EXPECT_EQ(identityOf(dir / "also-a.DAT"), a);
    EXPECT_NE(identityOf(dir / "b.DAT"), a);
    EXPECT_EQ(identityOf(dir / "missing.DAT"), std::nullopt);
}

// Arguments and messages are UTF-8, Windows' names UTF-16: the "ø" of a
// folder is one character of its name, not the two bytes that spell it.
TEST(WindowsFiles, AUtf8NameReachesTheFileOfThatNameAndComesBackInMessages) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / pathFromUtf8("data-\xc3\xb8");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    ASSERT_EQ(replaceFile(folder / pathFromUtf8("skema-\xc3\xa6.svg"), "x"), std::nullopt);
    // Asks Windows itself for the UTF-16 name, because a wrong conversion in pathFromUtf8 would
    // agree with itself if the same function were used for the check.
    EXPECT_NE(GetFileAttributesW((dir.path() / L"data-\u00f8" / L"skema-\u00e6.svg").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(openRegularFile(folder / pathFromUtf8("skema-\xc3\xa6.svg"), FileAccess::read));
    const OpenedFile missing = openRegularFile(folder / pathFromUtf8("frav\xc3\xa6r.DAT"), FileAccess::read);
    ASSERT_FALSE(missing);
    // The reason is copied from the failure, so the test fixes the message's layout and its UTF-8
    // path but not the system's wording.
    EXPECT_EQ(missing.failure->message(dir.path() / L"data-\u00f8" / L"frav\u00e6r.DAT"),
              "cannot open " + utf8Of(dir.path()) + "\\data-\xc3\xb8\\frav\xc3\xa6r.DAT: " + missing.failure->reason);
}

}  // namespace
}  // namespace dovudir
