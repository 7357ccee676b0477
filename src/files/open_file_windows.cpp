#include "files/open_file.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <chrono>
#include <system_error>
#include <thread>

namespace dovudir {

namespace {

FileFailure systemFailure(std::string doing, DWORD error) {
    return {std::move(doing), std::system_category().message(static_cast<int>(error)),
            error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND};
}

HANDLE handleOf(const FileHandle& file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file.native())); }

// Only a file on a disk is regular: a device name (CON, NUL, COM1) opens a device.
bool isRegular(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileType(handle) == FILE_TYPE_DISK && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void FileHandle::reset(NativeFile native) {
    if (native_ != kNone) _close(native_);
    native_ = native;
}

// Others may read, write, rename and delete the file meanwhile, as on POSIX
// systems; no child process inherits it.
OpenedFile openRegularFile(const std::filesystem::path& path, FileAccess access, Links links) {
    const DWORD rights = access == FileAccess::read    ? GENERIC_READ
                         : access == FileAccess::write ? GENERIC_WRITE
                                                       : GENERIC_READ | GENERIC_WRITE;
    // A link is opened itself, not what it names, when links are refused.
    const DWORD flags = FILE_ATTRIBUTE_NORMAL | (links == Links::refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    HANDLE handle = CreateFileW(path.c_str(), rights, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {{}, systemFailure("cannot open", GetLastError())};
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    const DWORD error = GetLastError();
    if (!known || !isRegular(handle, info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        CloseHandle(handle);
        if (!known) return {{}, systemFailure("cannot open", error)};
        if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            return {{}, FileFailure{"cannot open", "it is a symbolic link"}};
        return {{}, FileFailure{"cannot open", "not a regular file"}};
    }
    const int mode = (access == FileAccess::read ? _O_RDONLY : access == FileAccess::write ? _O_WRONLY : _O_RDWR);
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), mode | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        CloseHandle(handle);
        return {{}, FileFailure{"cannot open", "no file descriptor left"}};
    }
    return {FileHandle(fd), std::nullopt};
}

std::optional<std::uint64_t> fileSize(const FileHandle& file) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(handleOf(file), &size) || size.QuadPart < 0) return std::nullopt;
    return static_cast<std::uint64_t>(size.QuadPart);
}

// The volume's serial number and the file's index on it: mingw's stat gives
// every file the inode number 0.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(handle, &info) != 0;
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return FileIdentity{info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// Windows' locks are kept by the system: while a save holds the whole file,
// a reading that did not wait for it fails rather than seeing half.
LockState lockFile(const FileHandle& file, FileLock lock) {
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (lock == FileLock::exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    constexpr auto kPatience = std::chrono::seconds(1);
    constexpr auto kStep = std::chrono::milliseconds(5);
    const auto giveUp = std::chrono::steady_clock::now() + kPatience;
    for (;;) {
        OVERLAPPED whole{};
        if (LockFileEx(handleOf(file), flags, 0, MAXDWORD, MAXDWORD, &whole)) return LockState::held;
        if (GetLastError() != ERROR_LOCK_VIOLATION && GetLastError() != ERROR_IO_PENDING) return LockState::notKept;
        if (std::chrono::steady_clock::now() >= giveUp) return LockState::heldByAnother;
        std::this_thread::sleep_for(kStep);
    }
}

std::optional<std::size_t> readSome(const FileHandle& file, unsigned char* buffer, std::size_t n) {
    DWORD got = 0;
    const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!ReadFile(handleOf(file), buffer, asked, &got, nullptr)) return std::nullopt;
    return got;
}

FileFailure lastReadFailure() { return systemFailure("cannot read", GetLastError()); }

}  // namespace dovudir
