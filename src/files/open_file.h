#pragma once
// The one way the programs open a file: only a regular file is taken, the
// open never waits on a FIFO or a device, and no child process inherits it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_failure.h"

namespace dovudir {

// The system's handle of an open file: a descriptor (on Windows the C
// library's descriptor of the file's handle).
using NativeFile = int;

// An open file, closed when it goes.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(NativeFile native) : native_(native) {}
    FileHandle(FileHandle&& other) noexcept : native_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { reset(kNone); }

    bool isOpen() const { return native_ != kNone; }
    NativeFile native() const { return native_; }
    // Gives up the file without closing it.
    NativeFile release() {
        const NativeFile native = native_;
        native_ = kNone;
        return native;
    }

private:
    static constexpr NativeFile kNone = -1;
    void reset(NativeFile native);
    NativeFile native_ = kNone;
};

enum class FileAccess { read, write, readWrite };
// Whether a symbolic link under the name is followed or refused.
enum class Links { follow, refuse };

// An open regular file, or what failed and why; true when open.
struct OpenedFile {
    FileHandle file;
    std::optional<FileFailure> failure;
    explicit operator bool() const { return !failure; }
};

// Opens an existing regular file; never creates one. Anything else under
// the name (a folder, a FIFO, a device) fails as "not a regular file".
OpenedFile openRegularFile(const std::filesystem::path& path, FileAccess access, Links links = Links::follow);

// The file's length in bytes; nullopt when the system cannot say.
std::optional<std::uint64_t> fileSize(const FileHandle& file);

// What tells one file from another on the system, whatever names lead to it.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file path leads to; nullopt when there is none.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);

// How a reading or a writing holds the file against the other: many may
// read at once, one may write while nobody reads.
enum class FileLock { shared, exclusive };

// Takes an advisory lock on the whole file, waiting up to about a second
// for another holder (one that holds it longer is not waited for); the
// lock goes with the handle. notKept: the file system keeps no locks.
enum class LockState { held, heldByAnother, notKept };
LockState lockFile(const FileHandle& file, FileLock lock);

// Reads up to n bytes from where the file stands into buffer: how many were
// read, 0 at its end; nullopt when the read fails.
std::optional<std::size_t> readSome(const FileHandle& file, unsigned char* buffer, std::size_t n);
// Why the read readSome last said failed did, in the system's words.
FileFailure lastReadFailure();

// The whole file from where it stands, up to bound bytes, into bytes.
struct FileRead {
    bool beyondBound = false;  // the file holds more than bound bytes; bytes has the first bound
    std::optional<FileFailure> failure;  // a read failed; bytes has what came before it
};
FileRead readWhole(const FileHandle& file, std::size_t bound, std::string& bytes);
FileRead readWhole(const FileHandle& file, std::size_t bound, std::vector<unsigned char>& bytes);
// True when the file from where it stands holds exactly bytes, no more.
bool holdsExactly(const FileHandle& file, std::string_view bytes);

}  // namespace dovudir
