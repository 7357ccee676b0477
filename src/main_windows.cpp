// The program on Windows: its own console instead of a terminal, the
// arguments and every message in UTF-8.

#include <windows.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "console/windows_console.h"
#include "shell/end_messages.h"
#include "shell/program.h"
#include "shell/program_output.h"
#include "text/utf16.h"

namespace {

using dovudir::print;
using dovudir::printed;
using dovudir::say;

constexpr std::string_view kUsage =
    "Usage: dovudir [-C DIR] [-h | --help | --version]\n"
    "\n"
    "Finds the printings and sheet positions that fit a stamp of the Danish\n"
    "two-coloured issue, and shows the sheet schemas of each printing.\n"
    "It works in the current folder, or in DIR with -C: the data file\n"
    "RMO-304.DAT must be there, and the search form is kept in RMO-304.CFG.\n"
    "It needs a console of 80 x 25 or larger.\n"
    "\n"
    "The keys are listed in README-windows.txt.\n";

std::wstring wide(std::string_view utf8) {
    const std::u16string units = dovudir::utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string utf8Of(const std::wstring& text) { return dovudir::utf16ToUtf8(std::u16string(text.begin(), text.end())); }

// The command line as Windows keeps it, in UTF-16, whatever the code page.
std::vector<std::string> arguments() {
    int count = 0;
    LPWSTR* wideArgs = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 1; wideArgs != nullptr && i < count; ++i) args.push_back(utf8Of(wideArgs[i]));
    LocalFree(wideArgs);
    return args;
}

std::string systemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L'.'))
        message.pop_back();
    return utf8Of(message);
}

}  // namespace

int main() {
    std::vector<std::string> args = arguments();
    // -C DIR comes first and is taken before anything else, so the rest of
    // the run never knows it started elsewhere.
    if (!args.empty() && args[0] == "-C") {
        if (args.size() == 1) {
            print(stderr, "dovudir: -C needs a folder\n\n");
            print(stderr, kUsage);
            return 2;
        }
        if (!SetCurrentDirectoryW(wide(args[1]).c_str())) {
            say("cannot work in " + args[1] + ": " + systemMessage(GetLastError()));
            return 2;
        }
        args.erase(args.begin(), args.begin() + 2);
    }
    const auto isHelp = [](std::string_view arg) { return arg == "-h" || arg == "--help"; };
    if (args.size() == 1 && isHelp(args[0])) return printed(kUsage);
    if (args.size() == 1 && args[0] == "--version")
        return printed("dovudir " + std::string(dovudir::kVersionNumber) + "\n" + std::string(dovudir::kLicenceLines));
    if (!args.empty()) {
        const bool firstKnown = isHelp(args[0]) || args[0] == "--version";
        say("unexpected argument: " + args[firstKnown && args.size() > 1 ? 1 : 0]);
        print(stderr, "\n");
        print(stderr, kUsage);
        return 2;
    }
    try {
        dovudir::ProgramEnd end;
        {
            // On the heap: its last frame alone is larger than a small stack.
            auto console = std::make_unique<dovudir::WindowsConsole>();
            end = dovudir::runDovudir(*console, std::filesystem::current_path());
        }
        // The error screen went with the program's own screen buffer.
        for (const std::string& line : dovudir::endMessages(end)) say(line);
        // Ctrl-C, Ctrl-Break or a closed window, also during a long load.
        if (end.signal != 0) return dovudir::kControlCExitStatus;
        return end.status;
    } catch (const std::runtime_error& error) {
        say(error.what());
        return 2;
    }
}
