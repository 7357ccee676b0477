#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unistd.h>

#include "console/terminal_console.h"
#include "shell/end_messages.h"
#include "shell/program.h"
#include "shell/program_output.h"

namespace {

using dovudir::print;
using dovudir::printed;
using dovudir::say;

constexpr std::string_view kUsage =
    "Usage: dovudir [-C DIR] [-h | --help | --version]\n"
    "\n"
    "Finds the printings and sheet positions that fit a stamp of the Danish\n"
    "two-coloured issue, and shows the sheet schemas of each printing.\n"
    "It works in the current directory, or in DIR with -C: the data file\n"
    "RMO-304.DAT must be there, and the search form is kept in RMO-304.CFG.\n"
    "It needs a terminal of 80 x 25 or larger.\n"
    "\n"
    "The keys are listed in the manual page: see dovudir(1).\n";

}  // namespace

int main(int argc, char** argv) {
    // -C DIR comes first and is taken before anything else, as make and git
    // take it, so the rest of the run never knows it started elsewhere.
    if (argc >= 2 && std::string_view(argv[1]) == "-C") {
        if (argc == 2) {
            print(stderr, "dovudir: -C needs a folder\n\n");
            print(stderr, kUsage);
            return 2;
        }
        if (::chdir(argv[2]) != 0) {
            const int error = errno;
            say(std::string("cannot work in ") + argv[2] + ": " + std::strerror(error));
            return 2;
        }
        argv += 2;  // the checks below look at argv[1] on, never at argv[0]
        argc -= 2;
    }
    const auto isHelp = [](std::string_view arg) { return arg == "-h" || arg == "--help"; };
    if (argc == 2 && isHelp(argv[1])) return printed(kUsage);
    if (argc == 2 && std::string_view(argv[1]) == "--version")
        return printed("dovudir " + std::string(dovudir::kVersionNumber) + "\n" + std::string(dovudir::kLicenceLines));
    if (argc != 1) {
        const std::string_view first = argv[1];
        const bool firstKnown = isHelp(first) || first == "--version";
        say(std::string("unexpected argument: ") + argv[firstKnown ? 2 : 1]);
        print(stderr, "\n");
        print(stderr, kUsage);
        return 2;
    }
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        print(stderr, "dovudir: needs a terminal (standard input and output must both be one)\n");
        return 2;
    }
    // An editor's shell buffer or a serial line without a type cannot show
    // a full screen; drawing into one would only fill it with escapes.
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || std::string_view(term) == "dumb") {
        print(stderr, "dovudir: needs a full-screen terminal; TERM is " +
                          std::string(term == nullptr ? "not set" : *term ? "\"dumb\"" : "empty") + "\n");
        return 2;
    }
    try {
        dovudir::ProgramEnd end;
        {
            // On the heap: its last frame alone is larger than a small stack.
            auto console = std::make_unique<dovudir::TerminalConsole>();
            end = dovudir::runDovudir(*console, std::filesystem::current_path());
        }
        // The error screen went with the terminal's alternate screen.
        for (const std::string& line : dovudir::endMessages(end)) say(line);
        if (end.signal != 0) {
            // Ended by the signal itself, so that a calling shell or script
            // sees a Ctrl-C as one and stops too.
            std::signal(end.signal, SIG_DFL);
            sigset_t only;
            sigemptyset(&only);
            sigaddset(&only, end.signal);
            ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
            ::raise(end.signal);
        }
        return end.status;
    } catch (const std::runtime_error& error) {
        // Reported once the console has given the terminal back.
        say(error.what());
        return 2;
    }
}
