#include "tool_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

namespace dovudir {

std::variant<std::uint32_t, std::string> openDataFile(DataFile& file, const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    const int error = errno;
    ::close(fd);
    if (!known) return "cannot open " + path + ": " + std::strerror(error);
    // A FIFO or a device would block or never end.
    if (!S_ISREG(info.st_mode)) return "cannot open " + path + ": not a regular file";
    // Records are found by 32-bit offsets; past them a reader would go round for ever.
    if (static_cast<std::uint64_t>(info.st_size) > std::numeric_limits<std::uint32_t>::max())
        return "cannot read " + path + ": larger than a data file can be (4 GiB)";
    if (!file.open(path, DataFile::Mode::readOnly)) return "cannot open " + path;
    return static_cast<std::uint32_t>(info.st_size);
}

bool sameFile(const std::string& output, const std::string& input) {
    struct stat out {}, in {};
    if (::stat(output.c_str(), &out) == 0 && ::stat(input.c_str(), &in) == 0)
        return out.st_dev == in.st_dev && out.st_ino == in.st_ino;
    std::error_code ignored;
    return std::filesystem::weakly_canonical(output, ignored) == std::filesystem::weakly_canonical(input, ignored);
}

}  // namespace dovudir
