#include "program_runs.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <ctime>
#include <poll.h>
#include <fcntl.h>
#include <pty.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench_data.h"
#include "shell/program.h"
#include "text/cp865.h"

namespace dovudir::bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kFrameEnd = "\x1b[?2026l";
constexpr const char* kGrep = "/usr/bin/grep";

class ProgramInPty {
public:
    // Spawned rather than forked, so that the clock starts at the program's
    // own start and not with a copy of this large process.
    explicit ProgramInPty(const std::filesystem::path& dir, std::vector<std::string> args = {}) {
        const std::string program = programPath().string();
        int slave = -1;
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty failed");
        const std::string slaveName = ::ttyname(slave);
        ::close(slave);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, master_);
        // Opened after setsid, the terminal becomes the controlling one.
        posix_spawn_file_actions_addopen(&actions, 0, slaveName.c_str(), O_RDWR, 0);
        posix_spawn_file_actions_adddup2(&actions, 0, 1);
        posix_spawn_file_actions_adddup2(&actions, 0, 2);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

        std::vector<std::string> environment = {"TERM=xterm-256color", "HOME=" + dir.string(),
                                                "PATH=/usr/bin:/bin"};
        std::vector<char*> envp;
        for (std::string& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        args.insert(args.begin(), program);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);

        started_ = Clock::now();
        const int failed = ::posix_spawn(&pid_, program.c_str(), &actions, &attributes, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
        if (failed != 0) throw std::runtime_error("cannot start " + program);
    }
    ProgramInPty(const ProgramInPty&) = delete;
    ProgramInPty& operator=(const ProgramInPty&) = delete;
    ~ProgramInPty() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
    }

    Clock::time_point started() const { return started_; }

    // The CPU time the process has used so far (user and system, all its
    // threads), read while it runs.
    double cpuMicroseconds() const {
        clockid_t clock{};
        timespec t{};
        if (::clock_getcpuclockid(pid_, &clock) != 0 || ::clock_gettime(clock, &t) != 0)
            throw std::runtime_error("cannot read the program's CPU time");
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    }

    // Its minor page faults so far.
    long minorFaults() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        // The fields after the name, which may hold blanks: state is the
        // first, minflt the eighth.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string field;
        for (int k = 0; k < 8 && fields >> field; ++k) {
        }
        return std::stol(field);
    }

    // The process's peak resident size so far (kB). Taken from /proc while
    // it runs: what wait4 reports also counts the pages of the process it
    // was forked from.
    long peakKilobytes() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
        return 0;
    }

    // Reads what the program writes until `text` has come; false when the
    // program ends or stays silent for a second first.
    bool readUntil(std::string_view text) {
        for (;;) {
            if (output_.find(text, searchFrom_) != std::string::npos) {
                searchFrom_ = output_.size();
                return true;
            }
            if (!readSome(1000)) return false;
        }
    }

    // Reads until the program has been silent for quietMs.
    void readUntilQuiet(int quietMs) {
        while (readSome(quietMs)) {
        }
    }

    void send(std::string_view keys) {
        while (!keys.empty()) {
            const ssize_t n = ::write(master_, keys.data(), keys.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) throw std::runtime_error("cannot write to the program");
            keys.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    // Everything the program wrote so far.
    const std::string& output() const { return output_; }

    // Waits for the program to end.
    void wait() {
        readUntilQuiet(2000);
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) throw std::runtime_error("waitpid failed");
        pid_ = -1;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the program did not end cleanly");
    }

private:
    bool readSome(int timeoutMs) {
        pollfd fd{master_, POLLIN, 0};
        const int ready = ::poll(&fd, 1, timeoutMs);
        if (ready <= 0) return false;
        char buffer[8192];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return false;  // EIO once the program has gone
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int master_ = -1;
    Clock::time_point started_;
    std::string output_;
    std::size_t searchFrom_ = 0;
};

// Runs a program to its end with its output to `output` (thrown away by
// default); the CPU time it used comes back in `usage`.
void runToEnd(std::vector<std::string> args, const std::filesystem::path& dir, rusage& usage,
              const std::filesystem::path& output = "/dev/null") {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    std::vector<std::string> environment = {"TERM=xterm-256color", "HOME=" + dir.string(), "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::runtime_error("cannot start " + args[0]);
    int status = 0;
    if (::wait4(pid, &status, 0, &usage) != pid) throw std::runtime_error("wait4 failed");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " did not end cleanly");
}

double microseconds(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_usec); }

double cpuOf(const rusage& usage) { return microseconds(usage.ru_utime) + microseconds(usage.ru_stime); }

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

double versionRunMilliseconds(const std::filesystem::path& dir, int runs, int pauseMs) {
    // Started exactly as each timed start is, and ended once its output is
    // read and its exit reaped.
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        ProgramInPty program(dir, {"--version"});
        program.wait();
        const auto ended = Clock::now();
        if (program.output().find("dovudir " + std::string(kVersionNumber)) == std::string::npos)
            throw std::runtime_error("--version said nothing");
        times.push_back(std::chrono::duration<double, std::milli>(ended - program.started()).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double versionToNullMilliseconds(const std::filesystem::path& dir, int runs, int pauseMs) {
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        if (pauseMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        rusage usage{};
        const auto started = Clock::now();
        runToEnd({programPath().string(), "--version"}, dir, usage);
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

DataToolFigures dataToolFigures(const std::filesystem::path& dataFile, std::string_view value,
                                const std::filesystem::path& workDir, int runs) {
    const std::filesystem::path dir = dataFile.parent_path();
    const std::vector<std::string> search = {dataToolPath().string(), "search", dataFile.string(), "--value",
                                             cp865ToUtf8(value)};
    const std::vector<std::string> version = {dataToolPath().string(), "--version"};
    const std::filesystem::path toolOut = workDir / "tool-hits.txt";
    const std::filesystem::path hits = workDir / "hits.txt";
    const std::filesystem::path grepOut = workDir / "grep-hits.txt";
    const std::vector<std::string> grep = {kGrep, "-e", "", hits.string()};
    rusage usage{};
    runToEnd(search, dir, usage, hits);
    runToEnd(grep, dir, usage, grepOut);
    if (fileText(grepOut) != fileText(hits)) throw std::runtime_error("grep did not print what the tool printed");

    // Taken in turn, so that a busier moment meets all four alike.
    DataToolFigures fastest;
    for (int k = 0; k < runs; ++k) {
        const DataToolFigures now = {
            (runToEnd(search, dir, usage), cpuOf(usage)),
            (runToEnd(version, dir, usage), cpuOf(usage)),
            (runToEnd(search, dir, usage, toolOut), cpuOf(usage)),
            (runToEnd(grep, dir, usage, grepOut), cpuOf(usage)),
        };
        if (k == 0) fastest = now;
        fastest.search = std::min(fastest.search, now.search);
        fastest.version = std::min(fastest.version, now.version);
        fastest.searchToFile = std::min(fastest.searchToFile, now.searchToFile);
        fastest.grepToFile = std::min(fastest.grepToFile, now.grepToFile);
    }
    const std::string printed = fileText(hits);
    fastest.lines = static_cast<std::size_t>(std::count(printed.begin(), printed.end(), '\n'));
    return fastest;
}

ReturnFigures returnInPty(const std::filesystem::path& dir, int runs) {
    ReturnFigures fastest;
    for (int k = 0; k < runs; ++k) {
        ProgramInPty program(dir);
        if (!program.readUntil(kFrameEnd)) throw std::runtime_error("the program showed no frame");
        program.readUntilQuiet(100);
        // Down and back up, then Return: the search less what any key costs.
        const double atRest = program.cpuMicroseconds();
        program.send("\x1b[B");
        program.readUntilQuiet(100);
        const double afterArrow = program.cpuMicroseconds();
        program.send("\x1b[A");
        program.readUntilQuiet(100);
        const double beforeReturn = program.cpuMicroseconds();
        const long faultsBefore = program.minorFaults();
        program.send("\r");
        program.readUntilQuiet(200);
        const ReturnFigures now{program.cpuMicroseconds() - beforeReturn, afterArrow - atRest,
                                program.minorFaults() - faultsBefore};
        fastest = k == 0 ? now : fastestOf(fastest, now);
    }
    return fastest;
}

ReturnFigures fastestOf(const ReturnFigures& a, const ReturnFigures& b) {
    return b.returnKey - b.arrowKey < a.returnKey - a.arrowKey ? b : a;
}

double startUpMilliseconds(const std::filesystem::path& dir, int runs) {
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
        ProgramInPty program(dir);
        if (!program.readUntil(kFrameEnd)) throw std::runtime_error("the program showed no frame");
        const auto shown = Clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(shown - program.started()).count());
        program.send("\x1b");
        program.wait();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

long sessionPeakKilobytes(const std::filesystem::path& dir) {
    // Each step waits until the screen is still; a lone Esc waits out the
    // key decoder's pause before it counts as Esc.
    const std::vector<std::string_view> keys = {
        "\r",                        // the first-run form's pair search
        "\x1b[B", "\x1b[6~",         // through the list
        "\x1bi", " ",                // the info page and back
        "\x1bs",                     // the viewer
        "b", "r", "o", "t", "12\r",  // sheet B, frames, ovals, another printing
        "\x1b",                      // leave it: the program restarts
        "\x1b[B", "1", "\x1bOP", "\t", "\r",  // printings 1 to 70, single stamps, no criterion
        "\x1b[F", "\x1b[5~", "\x1b[3~",       // the end of the list, a page back, a line dimmed
        "\x1bs", "\x1b",             // the viewer once more, and the restart
        "\x1b",                      // quit
    };
    ProgramInPty program(dir);
    if (!program.readUntil(kFrameEnd)) throw std::runtime_error("the program showed no frame");
    program.readUntilQuiet(150);
    long peak = 0;
    for (std::string_view key : keys) {
        peak = std::max(peak, program.peakKilobytes());
        program.send(key);
        program.readUntilQuiet(150);
    }
    program.wait();
    return peak;
}

}  // namespace dovudir::bench
