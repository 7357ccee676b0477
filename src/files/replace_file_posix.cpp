#include "files/replace_file.h"
#include "files/write_target.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace dovudir {

namespace {

FileFailure failure(std::string doing, int error) { return {std::move(doing), std::strerror(error), error == ENOENT}; }

// The permission bits that apply to this process: owner, group or others.
// Root may write whatever has a write bit at all; a file with none is kept
// from root too.
bool modeLetsUsWrite(const struct stat& info) {
    if (geteuid() == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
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
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string temporaryPrefix(const std::filesystem::path& target) { return target.filename().string() + ".tmp-"; }

std::filesystem::path temporaryName(const std::filesystem::path& target, pid_t pid, int attempt) {
    std::filesystem::path name = target;
    name += ".tmp-" + std::to_string(pid) + "-" + std::to_string(attempt);
    return name;
}

// The process a temporary beside target was made by, from its name
// (TARGET.tmp-PID-N); 0 for any other name.
pid_t temporaryOwner(const std::string& name, const std::string& prefix) {
    if (!name.starts_with(prefix)) return 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    auto [afterPid, pidError] = std::from_chars(first, last, pid);
    if (pidError != std::errc() || afterPid == first || afterPid == last || *afterPid != '-') return 0;
    int attempt = 0;
    auto [end, attemptError] = std::from_chars(afterPid + 1, last, attempt);
    if (attemptError != std::errc() || end == afterPid + 1 || end != last) return 0;
    return pid > 0 ? pid : 0;
}

// A save killed half way leaves its temporary behind; once the process that
// made it is gone (or was an earlier one with this process's number, whose
// saves never overlap), nobody will rename it.
void removeDeadTemporaries(const std::filesystem::path& target) {
    const std::string prefix = temporaryPrefix(target);
    std::error_code ec;
    std::filesystem::directory_iterator entries(target.parent_path().empty() ? "." : target.parent_path(), ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const pid_t pid = temporaryOwner(entries->path().filename().string(), prefix);
        if (pid == 0) continue;
        if (pid == getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) ::unlink(entries->path().c_str());
    }
}

// A fresh named file beside the target that nobody else uses; -1 when none
// can be created.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(target, getpid(), attempt);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

#if DOVUDIR_HAVE_O_TMPFILE
// Gives the unnamed file fd a name beside the target; false (errno set) when
// the file system or a missing /proc does not allow it.
bool nameUnnamed(int fd, const std::filesystem::path& target, std::filesystem::path& temporary) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = temporaryName(target, getpid(), attempt);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}
#endif

// The contents in full, with the old file's mode and owner, on the disk.
bool fill(int fd, std::string_view contents, const struct stat* old) {
    if (!writeAll(fd, contents)) return false;
    if (old != nullptr) {
        if (::fchmod(fd, old->st_mode & 07777) != 0) return false;
        // Only root can give a file away; anyone else's copy is their own.
        if (old->st_uid != geteuid() || old->st_gid != getegid()) {
            [[maybe_unused]] const int given = ::fchown(fd, old->st_uid, old->st_gid);
        }
    }
    return ::fsync(fd) == 0;
}

// A file that holds the contents already is only made sure of on the disk,
// as a replacing write would leave it; a save in place is waited out.
bool holdsAlready(const std::filesystem::path& target, std::string_view contents, Links links) {
    const OpenedFile opened = openRegularFile(target, FileAccess::read, links);
    if (!opened) return false;
    lockFile(opened.file, FileLock::shared);
    return holdsExactly(opened.file, contents) && ::fsync(opened.file.native()) == 0;
}

bool closeKeepingError(int fd, bool ok, int& error) {
    error = errno;
    if (::close(fd) != 0 && ok) {
        error = errno;
        return false;
    }
    return ok;
}

// The new contents in a complete file beside the target, named temporary:
// first written with no name where the system can (Linux), so that a
// process killed meanwhile leaves nothing; else in a named file from the
// start, which the next save removes once its maker is gone.
// Returns 0, or the errno of the failure (notCreated: no file could be
// made); the temporary is gone on failure.
int prepareBeside(const std::filesystem::path& target, std::string_view contents, const struct stat* old,
                  std::filesystem::path& temporary, bool& notCreated) {
    notCreated = false;
    int error = 0;
#if DOVUDIR_HAVE_O_TMPFILE
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    if (const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666); unnamed >= 0) {
        bool ok = fill(unnamed, contents, old);
        ok = ok && nameUnnamed(unnamed, target, temporary);
        if (closeKeepingError(unnamed, ok, error)) return 0;
        if (error == ENOSPC || error == EDQUOT || error == EIO) return error;  // a named file fares no better
    }
#endif
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        notCreated = true;
        return errno;
    }
    const bool ok = fill(fd, contents, old);
    if (closeKeepingError(fd, ok, error)) return 0;
    ::unlink(temporary.c_str());
    return error;
}

// One write of the whole contents over the old, then the rest cut off,
// under a lock that readings and other such saves wait for: a reader sees
// the old contents or the new, never the new followed by the old's tail.
std::optional<FileFailure> writeInPlace(const std::filesystem::path& target, std::string_view contents, Links links) {
    OpenedFile opened = openRegularFile(target, FileAccess::write, links);
    if (!opened) return FileFailure{"cannot write", opened.failure->reason};
    if (lockFile(opened.file, FileLock::exclusive) == LockState::heldByAnother)
        return FileFailure{"cannot write", "another program holds the file"};
    const int fd = opened.file.release();
    ssize_t written = -1;
    do written = ::pwrite(fd, contents.data(), contents.size(), 0);
    while (written < 0 && errno == EINTR);
    bool ok = written == static_cast<ssize_t>(contents.size());
    if (!ok && written >= 0) errno = ENOSPC;
    ok = ok && ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && ::fsync(fd) == 0;
    int error = 0;
    if (closeKeepingError(fd, ok, error)) return std::nullopt;
    return failure("cannot write", error);
}

}  // namespace

std::optional<FileFailure> writeWholeFile(const std::filesystem::path& path, std::string_view contents,
                                          WhenFolderRefuses refused, Links links, WhenSame same) {
    std::variant<std::filesystem::path, FileFailure> chosen = writeTarget(path, links);
    if (const FileFailure* failure = std::get_if<FileFailure>(&chosen)) return *failure;
    const std::filesystem::path target = std::move(std::get<std::filesystem::path>(chosen));

    struct stat old {};
    // With links refused, one put there since the look above is not regular.
    const bool exists = (links == Links::refuse ? ::lstat(target.c_str(), &old) : ::stat(target.c_str(), &old)) == 0;
    // The rename would put a plain file in place of a device, a FIFO or a folder.
    if (exists && S_ISLNK(old.st_mode)) return FileFailure{"cannot write", "it is a symbolic link"};
    if (exists && !S_ISREG(old.st_mode)) return FileFailure{"cannot write", "not a regular file"};
    if (exists && !modeLetsUsWrite(old)) return failure("cannot write", EACCES);
    if (exists && ::access(target.c_str(), W_OK) != 0) return failure("cannot write", errno);

    removeDeadTemporaries(target);
    if (exists && same == WhenSame::keep && holdsAlready(target, contents, links)) return std::nullopt;
    std::filesystem::path temporary;
    bool notCreated = false;
    if (int error = prepareBeside(target, contents, exists ? &old : nullptr, temporary, notCreated)) {
        const bool folderRefused = notCreated && (error == EACCES || error == EPERM);
        if (folderRefused && exists && refused == WhenFolderRefuses::writeInPlace)
            return writeInPlace(target, contents, links);
        return failure(notCreated ? "cannot create a temporary file for" : "cannot write", error);
    }
    // A link planted while the file was written is left alone; one planted
    // in the moment between this look and the rename is replaced, never
    // written through.
    struct stat now {};
    if (links == Links::refuse && ::lstat(target.c_str(), &now) == 0 && S_ISLNK(now.st_mode)) {
        ::unlink(temporary.c_str());
        return FileFailure{"cannot write", "it is a symbolic link"};
    }
    if (::rename(temporary.c_str(), target.c_str()) == 0) return std::nullopt;
    const int error = errno;
    ::unlink(temporary.c_str());
    return failure("cannot write", error);
}

}  // namespace dovudir
