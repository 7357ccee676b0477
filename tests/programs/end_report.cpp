// Runs a program and writes how it ended ("exit N" or "signal N") to a file,
// which a shell's $? cannot tell apart. Used as:
//   end_report REPORT-FILE PROGRAM [ARGS...]
// Terminating signals sent to this process are passed on to the program;
// Ctrl-C reaches the program through the terminal as usual.

#include <csignal>
#include <initializer_list>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

volatile pid_t child = -1;

void passOn(int sig) {
    if (child > 0) ::kill(child, sig);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: end_report REPORT-FILE PROGRAM [ARGS...]\n");
        return 2;
    }
    const pid_t pid = ::fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        ::execvp(argv[2], argv + 2);
        ::_exit(127);
    }
    child = pid;
    // The terminal signals the whole foreground group; only the program
    // may act on them.
    std::signal(SIGINT, SIG_IGN);
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE}) std::signal(sig, passOn);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    if (std::FILE* report = std::fopen(argv[1], "w")) {
        if (WIFSIGNALED(status)) std::fprintf(report, "signal %d\n", WTERMSIG(status));
        else std::fprintf(report, "exit %d\n", WEXITSTATUS(status));
        std::fclose(report);
    }
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}
