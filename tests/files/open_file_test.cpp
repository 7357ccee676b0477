// Opening and reading a file the one way the programs do.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>

#include "files/open_file.h"
#include "support/temp_dir.h"

namespace dovudir {
namespace {

using test::TempDir;

// Whatever the name leads to, the open returns at once: a regular file
// open, anything else with its reason.
TEST(OpenRegularFile, TakesOnlyARegularFileAndNeverWaits) {
    // Every case puts its entry at the name "f" in an empty folder of its own. The makers are
    // plain function pointers, so these lambdas can capture nothing and get the folder as their
    // argument.
    struct Case {
        const char* name;
        void (*make)(const TempDir&);
        Links links;
        const char* reason;  // nullptr: opened
        // True only when there is nothing to open at the end of the name, which includes a link
        // whose target does not exist. A FIFO, a folder or a refused link is there, so it fails
        // with this false.
        bool missing;
    } cases[] = {
        {"regular file", [](const TempDir& dir) { dir.write("f", "x"); }, Links::refuse, nullptr, false},
        {"nothing", [](const TempDir&) {}, Links::follow, "No such file or directory", true},
        {"FIFO nobody writes to", [](const TempDir& dir) { ASSERT_EQ(::mkfifo((dir / "f").c_str(), 0600), 0); },
         Links::follow, "not a regular file", false},
        {"folder", [](const TempDir& dir) { std::filesystem::create_directory(dir / "f"); }, Links::follow,
         "not a regular file", false},
        {"link followed", [](const TempDir& dir) {
             // The target "g" is relative, so it resolves from the folder that holds the link.
             dir.write("g", "x");
             std::filesystem::create_symlink("g", dir / "f");
         },
         Links::follow, nullptr, false},
        {"link refused", [](const TempDir& dir) {
             // The target is a regular file that would open if followed, so the failure can only
             // come from Links::refuse.
             dir.write("g", "x");
             std::filesystem::create_symlink("g", dir / "f");
         },
         Links::refuse, "it is a symbolic link", false},
        {"link to nothing", [](const TempDir& dir) { std::filesystem::create_symlink("g", dir / "f"); },
         Links::follow, "No such file or directory", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        c.make(dir);
        // Opening a FIFO for reading normally blocks until a writer comes. An open that waited for
        // good would hang the test before the check below; the limit of one second catches a
        // shorter wait.
        const auto started = std::chrono::steady_clock::now();
        const OpenedFile opened = openRegularFile(dir / "f", FileAccess::read, c.links);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        if (c.reason == nullptr) {
            ASSERT_TRUE(opened) << opened.failure->reason;
            // Not handed to a child, and reads wait for data as usual.
            EXPECT_EQ(::fcntl(opened.file.native(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
            EXPECT_EQ(::fcntl(opened.file.native(), F_GETFL) & O_NONBLOCK, 0);
        } else {
            // This must stop the test on failure, because the lines below read through `failure`.
            ASSERT_FALSE(opened);
            EXPECT_EQ(opened.failure->reason, c.reason);
            EXPECT_EQ(opened.failure->missing, c.missing);
            EXPECT_FALSE(opened.file.isOpen());
        }
    }
}

TEST(ReadWhole, ReadsUpToTheBoundAndSaysWhenThereIsMore) {
    constexpr std::size_t kBound = 100'000;  // past the first read's size
    struct Case {
        // The sizes sit on both sides of the bound: 99,999 and 100,000 bytes are read whole, while
        // 100,001 already counts as beyond. A file that just fills the bound must not be reported
        // as having more.
        std::size_t size;
        bool beyond;
    } cases[] = {{0, false}, {kBound - 1, false}, {kBound, false}, {kBound + 1, true}, {3 * kBound, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        TempDir dir;
        std::string contents(c.size, '\0');
        // The repeating alphabet gives neighbouring bytes different values, so a piece that is
        // lost, doubled or out of place shows up unless it shifts the text by a multiple of 26.
        for (std::size_t i = 0; i < c.size; ++i) contents[i] = static_cast<char>('a' + i % 26);
        dir.write("f", contents);
        const OpenedFile opened = openRegularFile(dir / "f", FileAccess::read);
        ASSERT_TRUE(opened);
        std::string bytes;
        const FileRead read = readWhole(opened.file, kBound, bytes);
        // Reaching the bound is not a failure; it is told by `beyondBound` alone, so a caller has
        // to look at both.
        EXPECT_FALSE(read.failure);
        EXPECT_EQ(read.beyondBound, c.beyond);
        // The bytes up to the bound are delivered even when the file is longer: 300,000 bytes
        // leave the first 100,000. For shorter files `substr` gives the whole contents.
        EXPECT_EQ(bytes, contents.substr(0, kBound));
    }
}

}  // namespace
}  // namespace dovudir
