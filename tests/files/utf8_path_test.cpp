// Paths from and to the UTF-8 of arguments and messages on a POSIX system,
// where a name is its bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/open_file.h"
#include "files/replace_file.h"
#include "files/utf8_path.h"
#include "support/temp_dir.h"

namespace dovudir {
namespace {

using test::TempDir;

// A name in another encoding (an old folder in Latin-1) is not UTF-8 but is
// still a file's name: its bytes reach the file and come back in messages.
TEST(Utf8Path, ANameKeepsItsBytesBothWaysValidUtf8OrNot) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"ASCII", "RMO-304.DAT"},
        {"UTF-8", "skema-\xc3\xa6.svg"},
        {"Latin-1, not UTF-8", "data-\xf8.DAT"},
        {"a broken UTF-8 sequence", "\xc3-\xff\xfe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::filesystem::path path = pathFromUtf8(dir.path().native() + "/" + c.bytes);
        ASSERT_EQ(replaceFile(path, "x"), std::nullopt);
        const std::filesystem::directory_iterator entry(dir.path());
        ASSERT_NE(entry, std::filesystem::directory_iterator());
        EXPECT_EQ(entry->path().filename().native(), c.bytes);
        EXPECT_TRUE(openRegularFile(path, FileAccess::read));
        EXPECT_EQ(utf8Of(entry->path()), dir.path().native() + "/" + c.bytes);
    }
}

}  // namespace
}  // namespace dovudir
