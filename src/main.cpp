#include <cstdio>
#include <unistd.h>

int main() {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("dovudir: needs a terminal\n", stderr);
        return 2;
    }
    return 0;
}
