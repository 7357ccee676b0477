#include "shell/error_advice.h"

#include <string_view>
#include <system_error>

#include "files/utf8_path.h"

namespace dovudir {
namespace {

namespace fs = std::filesystem;

// A path as a shell takes it: bare when it holds nothing a shell reads,
// else in single quotes.
std::string shellWord(const std::string& path) {
    constexpr std::string_view kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+,:@%";
    if (!path.empty() && path.find_first_not_of(kPlain) == std::string::npos) return path;
    std::string word = "'";
    for (char c : path) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// mkdir refuses a folder that is there, so a data file of the user's own
// is never copied over.
std::string copyCommand(const fs::path& file, std::string_view folder) {
    return "mkdir " + std::string(folder) + " && cp " + shellWord(utf8Of(file)) + " " + std::string(folder) +
           "/ && dovudir -C " + std::string(folder);
}

bool readableFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

}  // namespace

std::string notWritableReport(const fs::path& folder) {
    const fs::path file = folder / "RMO-304.DAT";
    return "Error 2: " + utf8Of(file) +
           " is there but cannot be opened for writing; the program never writes it, but opens it so.\n"
           "Copy it to a folder of your own and start there: " +
           copyCommand(file, "~/dovudir-data");
}

std::string demoDataAdvice() {
    const fs::path demo = installedDemoData();
    if (demo.empty()) return {};
    return "The demonstration data is installed as " + utf8Of(demo) + "; to try it: " +
           copyCommand(demo, "~/dovudir-demo");
}

fs::path installedDemoData() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path beside = program.parent_path().parent_path() / "share" / "dovudir" / "RMO-304.DAT";
        if (readableFile(beside)) return beside.lexically_normal();
    }
#ifdef DOVUDIR_INSTALLED_DEMO_DATA
    if (readableFile(DOVUDIR_INSTALLED_DEMO_DATA)) return DOVUDIR_INSTALLED_DEMO_DATA;
#endif
    return {};
}

}  // namespace dovudir
