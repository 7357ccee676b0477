#pragma once
// Runs a program as a child process and collects what it writes: argv is
// passed as it stands, so no argument ever needs shell quoting.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dovudir::test {

struct ChildResult {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs argv (the program is looked up in PATH when it has no slash) with its
// input from /dev/null, in workDir when one is given. Throws
// std::runtime_error when the child cannot be started.
ChildResult runChild(const std::vector<std::string>& argv, const std::filesystem::path& workDir = {});

// The program followed by the blank-separated words of args, for tables of
// command lines whose arguments hold no blanks.
std::vector<std::string> commandLine(std::string program, std::string_view args);

}  // namespace dovudir::test
