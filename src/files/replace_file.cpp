/*
 * Replaces a file's contents by writing a temporary file beside it and renaming that over the
 * target, so that a failure before the rename leaves the old file as it was. Links are resolved
 * and an existing target is checked first; then the bytes are written, given the old mode, flushed
 * and closed, in that order. A failure at any of these steps removes the temporary file and
 * returns a message.
 */
#include "files/replace_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dovudir {

namespace {

std::string failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

// The permission bits that apply to this process: owner, group or others.
// Root passes access() for any file, so the bits are asked as well.
bool modeLetsUsWrite(const struct stat& info) {
    // The first class that matches decides alone, as in the system's own check: with mode 0464 the
    // owner is refused although the group may write.
    if (info.st_uid == geteuid()) return (info.st_mode & S_IWUSR) != 0;
    if (info.st_gid == getegid()) return (info.st_mode & S_IWGRP) != 0;
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(getgroups(0, nullptr), 0)));
    int count = getgroups(static_cast<int>(groups.size()), groups.data());
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<std::size_t>(i)] == info.st_gid) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4 of 10 are taken, the next round offers the
        // remaining 6.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A fresh file beside the target that nobody else uses; -1 when none can be
// created.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        // O_EXCL makes the open fail on a name already in use, and the next attempt number is
        // tried. The umask narrows 0666, and a target that is new keeps the result.
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view contents) {
    std::filesystem::path target = path;
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        // Without this the rename would replace the link itself and leave the file it names
        // unchanged. A link that leads nowhere fails here.
        std::filesystem::path resolved = std::filesystem::canonical(target, ec);
        if (ec) return "cannot follow the link " + path.string() + ": " + ec.message();
        target = resolved;
    }

    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    // The rename would put a plain file in place of a device, a FIFO or a folder.
    if (exists && !S_ISREG(old.st_mode)) return "cannot write " + path.string() + ": not a regular file";
    // A rename asks only for rights to the folder, so a write-protected file would be replaced if
    // its own permissions were not checked.
    if (exists && !modeLetsUsWrite(old)) return failure("cannot write", path, EACCES);
    if (exists && ::access(target.c_str(), W_OK) != 0) return failure("cannot write", path, errno);

    std::filesystem::path temporary;
    int fd = createTemporary(target, temporary);
    if (fd < 0) return failure("cannot create a temporary file for", path, errno);
    bool ok = writeAll(fd, contents);
    // The mask drops the file type bits and keeps the permissions, so a file of mode 0640 stays
    // 0640.
    if (ok && exists) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    // The contents must be on the disk before the name points to them, or a crash could leave an
    // empty or partial file under it.
    if (ok) ok = ::fsync(fd) == 0;
    // Saved before close can overwrite it; it matters only when a step above failed.
    int error = errno;
    // close can report a late write error, which counts only if nothing failed earlier, so that
    // the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (ok) return std::nullopt;
    ::unlink(temporary.c_str());
    return failure("cannot write", path, error);
}

}  // namespace dovudir
