/*
 * Picks the path a whole-file write replaces, so that with links followed the link itself stays.
 */
#include "files/write_target.h"

#include <system_error>

namespace dovudir {

std::variant<std::filesystem::path, FileFailure> writeTarget(const std::filesystem::path& path, Links links) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(path, ec)) return path;
    if (links == Links::refuse) return FileFailure{"cannot write", "it is a symbolic link"};
    // canonical needs the target to exist, so a dangling link fails here.
    std::filesystem::path resolved = std::filesystem::canonical(path, ec);
    if (ec) return FileFailure{"cannot follow the link", ec.message()};
    return resolved;
}

}  // namespace dovudir
