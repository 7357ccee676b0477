#include "shell/program_output.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "text/visible_text.h"

namespace dovudir {

void print(std::FILE* stream, std::string_view text) { std::fwrite(text.data(), 1, text.size(), stream); }

void say(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::fprintf(stderr, "dovudir: %s\n", visibleText(rest.substr(0, end)).c_str());
        rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
    }
}

int printed(std::string_view text) {
    print(stdout, text);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    say(std::string("cannot write the standard output: ") + std::strerror(error));
    return 1;
}

}  // namespace dovudir
