// Saving the form where the folder or the file stand in the way: a folder
// that takes no new file, a file of another user, a save killed half way.

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "settings/settings_store.h"
#include "support/form_harness.h"
#include "support/settings_helpers.h"
#include "support/settings_shape.h"

namespace dovudir {
namespace {

using test::FormHarness;
using test::TempDir;

constexpr uid_t kNobody = 65534;

// The user the work runs as: nobody when the tests run as root.
uid_t workerUid() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }

// Runs work in a child process as the worker and gives back what it said.
std::string asWorker(const std::function<std::string()>& work) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return "setup failed: no pipe";
    const pid_t child = ::fork();
    if (child < 0) return "setup failed: no fork";
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string said = "setup failed: cannot become nobody";
        if (::geteuid() != 0 || (::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
                                 ::setresuid(kNobody, kNobody, kNobody) == 0)) {
            try {
                said = work();
            } catch (...) {
                said = "the work threw";  // never let the child run on into other tests
            }
        }
        (void)!::write(pipeFds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return said;
}

std::vector<std::string> listing(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat statOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info;
}

const std::vector<std::string> kJustTheFiles = {"RMO-304.CFG", "RMO-304.DAT"};

// The worker's settings file in a folder nobody may add a file to.
void lockFolder(FormHarness& harness, mode_t fileMode) {
    harness.dir.write("RMO-304.CFG", "old");
    for (const char* name : {"RMO-304.CFG", "RMO-304.DAT"})
        ASSERT_EQ(::chown((harness.dir / name).c_str(), workerUid(), static_cast<gid_t>(-1)), 0);
    ASSERT_EQ(::chmod((harness.dir / "RMO-304.CFG").c_str(), fileMode), 0);
    ASSERT_EQ(::chmod(harness.dir.path().c_str(), 0555), 0);
}

TEST(SettingsSaving, AFolderThatTakesNoNewFileGetsTheFormWrittenInPlace) {
    FormHarness harness;
    harness.standardForm();
    lockFolder(harness, 0644);
    // Longer than the line: the old file's tail must go.
    harness.dir.write("RMO-304.CFG", std::string(200, 'x'));
    const std::string said = asWorker([&] {
        int ioErrorFlag = 0;
        const auto note = test::settingsOf(harness.state).save(harness.state.form, ioErrorFlag);
        return "flag " + std::to_string(ioErrorFlag) + (note ? ", " + *note : "");
    });
    ::chmod(harness.dir.path().c_str(), 0755);
    EXPECT_EQ(said, "flag 0");
    const std::string saved = harness.dir.read("RMO-304.CFG");
    EXPECT_TRUE(test::isWrittenSettingsLine(saved)) << saved;
    EXPECT_TRUE(saved.starts_with("\"4ø\","_cp)) << saved;
    EXPECT_EQ(statOf(harness.dir / "RMO-304.CFG").st_uid, workerUid());
    EXPECT_EQ(listing(harness.dir), kJustTheFiles);
}

// Nothing to be written: the run ends with the one line that says why, and
// the file stays as it was.
TEST(SettingsSaving, AFormThatCannotBeSavedAtAllIsSaidOnceAtTheEnd) {
    FormHarness harness;
    harness.standardForm();
    lockFolder(harness, 0444);
    const std::string said = asWorker([&] {
        ScriptedConsole console({keys::enter, keys::esc});
        const ProgramEnd end = runDovudir(console, harness.dir.path());
        return "status " + std::to_string(end.status) + ": " + end.unsavedNote;
    });
    ::chmod(harness.dir.path().c_str(), 0755);
    EXPECT_EQ(said, "status 0: the search form could not be saved to " + (harness.dir / "RMO-304.CFG").string() +
                        ": Permission denied");
    EXPECT_EQ(harness.dir.read("RMO-304.CFG"), "old");
    EXPECT_EQ(listing(harness.dir), kJustTheFiles);
}

// Root may write the file its owner may, and leaves it the owner's.
TEST(SettingsSaving, RootSavesAFileOfAnotherUserAndLeavesItTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root";
    FormHarness harness;
    harness.standardForm();
    harness.dir.write("RMO-304.CFG", "old");
    ASSERT_EQ(::chown((harness.dir / "RMO-304.CFG").c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod((harness.dir / "RMO-304.CFG").c_str(), 0640), 0);
    test::saveSettings(harness.state);
    EXPECT_EQ(harness.state.ioErrorFlag, 0);
    EXPECT_TRUE(harness.dir.read("RMO-304.CFG").starts_with("\"4ø\","_cp));
    const struct stat info = statOf(harness.dir / "RMO-304.CFG");
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A save killed at any moment leaves at most its temporary, which the next
// save removes; a live process's temporary is not touched.
TEST(SettingsSaving, AnInterruptedSaveLeavesNoTemporaryBehind) {
    FormHarness harness;
    harness.standardForm();
    for (int round = 0; round < 30; ++round) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            for (;;) {
                int ioErrorFlag = 0;
                (void)test::settingsOf(harness.state).save(harness.state.form, ioErrorFlag);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + 97 * round));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
    }
    // One left as a save that died before its rename leaves it.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    harness.dir.write("RMO-304.CFG.tmp-" + std::to_string(gone) + "-0", "half");
    const std::string live = "RMO-304.CFG.tmp-" + std::to_string(::getppid()) + "-0";
    harness.dir.write(live, "another's");

    test::saveSettings(harness.state);
    EXPECT_EQ(harness.state.ioErrorFlag, 0);
    EXPECT_TRUE(test::isWrittenSettingsLine(harness.dir.read("RMO-304.CFG")));
    EXPECT_EQ(listing(harness.dir), (std::vector<std::string>{"RMO-304.CFG", live, "RMO-304.DAT"}));
}

// Two programs saving in place at the same moment: each save's write and
// cut take the file's lock, so the file ends as one whole line, never one
// line over the other's tail.
TEST(SettingsSaving, TwoSavesInPlaceAtOnceLeaveOneWholeLine) {
    FormHarness harness;
    harness.standardForm();
    SearchForm longer = harness.state.form;
    longer.value = "16ø"_cp;
    longer.stamps[0].ofCode = "abcdef";
    longer.stampCount = 2;
    SearchForm shorter = harness.state.form;
    shorter.value = "2s";
    shorter.stampCount = 1;
    lockFolder(harness, 0644);
    const std::string said = asWorker([&] {
        const SettingsStore store = test::settingsOf(harness.state);
        const SearchForm* forms[] = {&longer, &shorter};
        std::string torn;
        for (int attempt = 0; attempt < 400 && torn.empty(); ++attempt) {
            int go[2];
            if (::pipe(go) != 0) return std::string("setup failed: no pipe");
            pid_t savers[2];
            for (int i = 0; i < 2; ++i) {
                savers[i] = ::fork();
                if (savers[i] == 0) {
                    ::close(go[1]);
                    char start = 0;
                    (void)!::read(go[0], &start, 1);  // both begin at once
                    int ioErrorFlag = 0;
                    ::_exit(store.save(*forms[i], ioErrorFlag) ? 1 : 0);
                }
            }
            ::close(go[0]);
            ::close(go[1]);
            int failed = 0;
            for (pid_t saver : savers) {
                int status = 0;
                ::waitpid(saver, &status, 0);
                failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
            }
            std::ifstream in(harness.dir / "RMO-304.CFG", std::ios::binary);
            const std::string line((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (failed > 0) torn = "a save failed";
            else if (!test::isWrittenSettingsLine(line)) torn = "torn after " + std::to_string(attempt) + " tries: " + line;
        }
        return torn;
    });
    ::chmod(harness.dir.path().c_str(), 0755);
    EXPECT_EQ(said, "");
    EXPECT_EQ(listing(harness.dir), kJustTheFiles);
}

// A reading waits for a save in place that holds the file's lock, and so
// never takes the half-written line for the form.
TEST(SettingsSaving, AReadingWaitsForASaveInPlace) {
    FormHarness harness;
    const std::string whole =
        "\"2s\",\"1\",\"9\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",1\r\n";
    harness.dir.write("RMO-304.CFG", whole);
    int locked[2];
    ASSERT_EQ(::pipe(locked), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        // A save in place half way: the first items written, the rest to come.
        const int fd = ::open((harness.dir / "RMO-304.CFG").c_str(), O_WRONLY);
        struct flock all {};
        all.l_type = F_WRLCK;
        all.l_whence = SEEK_SET;
        if (fd < 0 || ::fcntl(fd, F_SETLK, &all) != 0 || ::ftruncate(fd, 10) != 0) ::_exit(1);
        (void)!::write(locked[1], "x", 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::_exit(::pwrite(fd, whole.data(), whole.size(), 0) == static_cast<ssize_t>(whole.size()) ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(locked[0], &signal, 1), 1);
    EXPECT_TRUE(test::readSettingsFile(harness.state));
    EXPECT_EQ(harness.state.savedPrintingTo, "9");
    EXPECT_EQ(harness.state.form.stampCount, 1);
    int status = 0;
    ::waitpid(saver, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(locked[0]);
    ::close(locked[1]);
}

}  // namespace
}  // namespace dovudir
