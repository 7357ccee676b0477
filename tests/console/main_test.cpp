// The program's command line, outside a terminal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the program with its input from /dev/null and its output in files,
// so neither is a terminal.
Outcome runProgram(const std::string& args) {
    std::string pattern = (std::filesystem::temp_directory_path() / "dovudir-main-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(pattern.data());
    const std::string command = "cd '" + dir.string() + "' && '" DOVUDIR_BUILD_DIR "/dovudir' " + args +
                                " </dev/null >out 2>err";
    Outcome outcome;
    const int status = std::system(command.c_str());
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = slurp(dir / "out");
    outcome.err = slurp(dir / "err");
    std::filesystem::remove_all(dir);
    return outcome;
}

TEST(CommandLine, OptionsAndRefusals) {
    struct Case {
        const char* args;
        int status;
        const char* out;  // expected in standard output ("" for nothing there)
        const char* err;  // expected in standard error ("" for nothing there)
    };
    const Case cases[] = {
        {"--version", 0, "DOVUDIR Version 3.04\n", ""},
        {"--help", 0, "RMO-304.DAT", ""},
        {"--bogus", 2, "", "Usage: dovudir"},
        {"--help extra", 2, "", "Usage: dovudir"},
        {"", 2, "", "needs a terminal"},  // no terminal: nothing is drawn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome o = runProgram(c.args);
        EXPECT_EQ(o.status, c.status);
        if (*c.out) EXPECT_NE(o.out.find(c.out), std::string::npos) << o.out;
        else EXPECT_EQ(o.out, "");
        if (*c.err) EXPECT_NE(o.err.find(c.err), std::string::npos) << o.err;
        else EXPECT_EQ(o.err, "");
    }
    const std::string help = runProgram("--help").out;
    EXPECT_NE(help.find("RMO-304.CFG"), std::string::npos);
    EXPECT_NE(help.find("dovudir(1)"), std::string::npos);
}

}  // namespace
