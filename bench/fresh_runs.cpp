/*
 * Times a named run by starting this same executable again and reading two numbers back through a
 * pipe. freshRun is the parent's side and merges the results of its repetitions; runFreshHelper is
 * the child's side and prints CPU microseconds, then page faults. The two must agree on that
 * line's format and on exit status 0 for success.
 */
#include "fresh_runs.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench_session.h"

namespace dovudir::bench {

namespace {

double cpuMicroseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    // 2 s and 500000 ns give 2000500 microseconds.
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Counts from the start of the process, so a caller needs the difference of two readings.
long minorFaults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Runs the helper once and reads its one line of figures.
void runHelperOnce(std::string_view name, const std::filesystem::path& dir, double& cpu, long& faults) {
    int pipeEnds[2];
    // Both ends close themselves in the helper at exec; the copy made on descriptor 1 does not
    // inherit the flag and stays open as its output.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
    std::vector<std::string> args = {"/proc/self/exe", std::string(kFreshOption), std::string(name), dir.string()};
    std::vector<char*> argv;
    // These pointers reach into args, which must stay unchanged until the spawn has returned.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    std::string said;
    char buffer[256];
    // Ends when the helper exits and its write end closes. The parent's own copy had to be closed
    // first, or read would wait forever.
    for (ssize_t n; failed == 0 && (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    if (failed != 0) throw std::runtime_error("cannot start the fresh-run helper");
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The output is parsed only after a clean exit, and both numbers must be there.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || std::sscanf(said.c_str(), "%lf %ld", &cpu, &faults) != 2)
        throw std::runtime_error("the fresh-run helper failed: " + said);
}

}  // namespace

FreshFigure fastestOf(const FreshFigure& a, const FreshFigure& b) {
    // Fields are merged separately: 900 us with 40 faults and 800 us with 55 give 800 us, 40 to 55
    // faults.
    return {std::min(a.cpuMicroseconds, b.cpuMicroseconds), std::min(a.fewestFaults, b.fewestFaults),
            std::max(a.mostFaults, b.mostFaults)};
}

FreshFigure freshRun(std::string_view name, const std::filesystem::path& dir, int runs) {
    FreshFigure figure;
    for (int k = 0; k < runs; ++k) {
        FreshFigure now;
        runHelperOnce(name, dir, now.cpuMicroseconds, now.fewestFaults);
        now.mostFaults = now.fewestFaults;
        // The first run is taken whole, since the zeros of an empty figure would win every
        // minimum.
        figure = k == 0 ? now : fastestOf(figure, now);
    }
    return figure;
}

int runFreshHelper(std::string_view name, const std::filesystem::path& dir) {
    const auto run = std::find_if(std::begin(kFreshRuns), std::end(kFreshRuns),
                                  [name](const NamedRun& r) { return r.name == name; });
    // The parent turns this status into an exception.
    if (run == std::end(kFreshRuns)) return 2;
    Session session(dir);
    run->fill(session);
    const long faultsBefore = minorFaults();
    // The clock is read last before the action and first after it, which keeps the fault readings
    // out of the CPU time.
    const double before = cpuMicroseconds();
    run->act(session);
    const double cpu = cpuMicroseconds() - before;
    const long faults = minorFaults() - faultsBefore;
    std::printf("%.1f %ld\n", cpu, faults);
    return 0;
}

}  // namespace dovudir::bench
