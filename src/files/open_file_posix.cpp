/*
 * Opens, measures, identifies, locks and reads files through POSIX calls. openRegularFile hands
 * out a FileHandle that owns the descriptor, and the other functions borrow it without closing it.
 * Calls cut short by a signal are repeated in the open, the lock and the read, and failures carry
 * the text for errno.
 */
#include "files/open_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace dovudir {

namespace {

FileFailure systemFailure(std::string doing, int error) {
    return {std::move(doing), std::strerror(error), error == ENOENT};
}

}  // namespace

void FileHandle::reset(NativeFile native) {
    if (native_ != kNone) ::close(native_);
    native_ = native;
}

OpenedFile openRegularFile(const std::filesystem::path& path, FileAccess access, Links links) {
    // Without O_NONBLOCK the open of a FIFO would wait for a writer.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    flags |= access == FileAccess::read ? O_RDONLY : access == FileAccess::write ? O_WRONLY : O_RDWR;
    // O_NOFOLLOW concerns only the last part of the path; links among its folders are still
    // followed.
    if (links == Links::refuse) flags |= O_NOFOLLOW;
    int fd = -1;
    do fd = ::open(path.c_str(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Kept at once, because the lstat below may overwrite errno.
        const int error = errno;
        // O_NOFOLLOW's refusal reads as a loop of links (ELOOP; EMLINK on the BSDs).
        struct stat info {};
        // A loop among the path's folders gives ELOOP too, so lstat confirms that the name itself
        // is a link before saying so.
        if (links == Links::refuse && (error == ELOOP || error == EMLINK) && ::lstat(path.c_str(), &info) == 0 &&
            S_ISLNK(info.st_mode))
            return {{}, FileFailure{"cannot open", "it is a symbolic link"}};
        return {{}, systemFailure("cannot open", error)};
    }
    // From here the handle owns fd, and each early return closes it.
    FileHandle file(fd);
    struct stat info {};
    // Asks about the descriptor, not the name, which could lead to another file by now.
    if (::fstat(fd, &info) != 0) return {{}, systemFailure("cannot open", errno)};
    if (!S_ISREG(info.st_mode)) return {{}, FileFailure{"cannot open", "not a regular file"}};
    // A regular file never blocks; reads and writes then wait as usual.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return {{}, systemFailure("cannot open", errno)};
    return {std::move(file), std::nullopt};
}

std::optional<std::uint64_t> fileSize(const FileHandle& file) {
    struct stat info {};
    if (::fstat(file.native(), &info) != 0 || info.st_size < 0) return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows links, so a link and the file it names give the same identity.
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

LockState lockFile(const FileHandle& file, FileLock lock) {
    // A record lock over the whole file: the POSIX form, which every system
    // and network file system of ours knows.
    struct flock whole {};
    // A shared lock needs a descriptor open for reading and an exclusive one a descriptor open for
    // writing; otherwise fcntl fails with EBADF and the answer is notKept. These locks belong to
    // the process: closing any descriptor of the file in it drops them.
    whole.l_type = lock == FileLock::shared ? F_RDLCK : F_WRLCK;
    // Start and length stay 0, and a length of 0 reaches to the end of the file however far it
    // grows.
    whole.l_whence = SEEK_SET;
    constexpr auto kPatience = std::chrono::seconds(1);
    constexpr auto kStep = std::chrono::milliseconds(5);
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        if (::fcntl(file.native(), F_SETLK, &whole) == 0) return LockState::held;
        // POSIX lets a system report a conflicting lock as either EACCES or EAGAIN, so both mean
        // trying again.
        if (errno != EINTR && errno != EACCES && errno != EAGAIN) return LockState::notKept;
        if (std::chrono::steady_clock::now() >= giveUp) return LockState::heldByAnother;
        std::this_thread::sleep_for(kStep);
    }
}

std::optional<std::size_t> readSome(const FileHandle& file, unsigned char* buffer, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(file.native(), buffer, n);
        if (got >= 0) return static_cast<std::size_t>(got);
        if (errno != EINTR) return std::nullopt;
    }
}

// Reads errno as it stands, so it must be called right after the failed readSome, before another
// call changes it.
FileFailure lastReadFailure() { return systemFailure("cannot read", errno); }

}  // namespace dovudir
