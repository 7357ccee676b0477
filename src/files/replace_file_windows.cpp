#include "files/replace_file.h"
#include "files/write_target.h"

#include <windows.h>

#include <io.h>

#include <algorithm>
#include <charconv>
#include <system_error>

namespace dovudir {

namespace {

FileFailure failure(std::string doing, DWORD error) {
    return {std::move(doing), std::system_category().message(static_cast<int>(error))};
}

bool writeAll(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(file, bytes.data(), asked, &written, nullptr) || written == 0) return false;
        bytes.remove_prefix(written);
    }
    return true;
}

std::wstring temporaryPrefix(const std::filesystem::path& target) { return target.filename().wstring() + L".tmp-"; }

std::filesystem::path temporaryName(const std::filesystem::path& target, DWORD pid, int attempt) {
    std::filesystem::path name = target;
    name += L".tmp-" + std::to_wstring(pid) + L"-" + std::to_wstring(attempt);
    return name;
}

// The process a temporary beside target was made by, from its name
// (TARGET.tmp-PID-N); 0 for any other name.
DWORD temporaryOwner(const std::wstring& name, const std::wstring& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::string rest;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] > 127) return 0;
        rest += static_cast<char>(name[i]);
    }
    DWORD pid = 0;
    const char* last = rest.data() + rest.size();
    auto [afterPid, pidError] = std::from_chars(rest.data(), last, pid);
    if (pidError != std::errc() || afterPid == rest.data() || afterPid == last || *afterPid != '-') return 0;
    int attempt = 0;
    auto [end, attemptError] = std::from_chars(afterPid + 1, last, attempt);
    if (attemptError != std::errc() || end == afterPid + 1 || end != last) return 0;
    return pid;
}

bool processRuns(DWORD pid) {
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, pid);
    if (process == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;  // someone else's, alive
    const bool runs = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return runs;
}

// A save killed half way leaves its temporary behind; once the process that
// made it is gone (or was an earlier one with this process's number, whose
// saves never overlap), nobody will rename it.
void removeDeadTemporaries(const std::filesystem::path& target) {
    const std::wstring prefix = temporaryPrefix(target);
    std::error_code ec;
    std::filesystem::directory_iterator entries(target.parent_path().empty() ? "." : target.parent_path(), ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
        const DWORD pid = temporaryOwner(entries->path().filename().wstring(), prefix);
        if (pid != 0 && (pid == GetCurrentProcessId() || !processRuns(pid))) DeleteFileW(entries->path().c_str());
    }
}

// The new contents in a complete file beside the target, named temporary;
// 0, or the error of the failure (notCreated: no file could be made). The
// temporary is gone on failure.
DWORD prepareBeside(const std::filesystem::path& target, std::string_view contents, std::filesystem::path& temporary,
                    bool& notCreated) {
    notCreated = false;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporaryName(target, GetCurrentProcessId(), attempt);
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (file == INVALID_HANDLE_VALUE) {
        notCreated = true;
        return GetLastError();
    }
    const bool ok = writeAll(file, contents) && FlushFileBuffers(file);
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    if (ok) return 0;
    DeleteFileW(temporary.c_str());
    return error;
}

HANDLE handleOf(const FileHandle& file) { return reinterpret_cast<HANDLE>(_get_osfhandle(file.native())); }

// One write of the whole contents over the old, then the rest cut off,
// under a lock that readings and other such saves wait for.
std::optional<FileFailure> writeInPlace(const std::filesystem::path& target, std::string_view contents, Links links) {
    OpenedFile opened = openRegularFile(target, FileAccess::write, links);
    if (!opened) return FileFailure{"cannot write", opened.failure->reason};
    if (lockFile(opened.file, FileLock::exclusive) == LockState::heldByAnother)
        return FileFailure{"cannot write", "another program holds the file"};
    HANDLE file = handleOf(opened.file);
    const bool ok = writeAll(file, contents) && SetEndOfFile(file) && FlushFileBuffers(file);
    if (ok) return std::nullopt;
    return failure("cannot write", GetLastError());
}

// A file that holds the contents already is only made sure of on the disk,
// as a replacing write would leave it; a save in place is waited out.
bool holdsAlready(const std::filesystem::path& target, std::string_view contents, Links links) {
    const OpenedFile opened = openRegularFile(target, FileAccess::readWrite, links);
    if (!opened) return false;
    lockFile(opened.file, FileLock::shared);
    return holdsExactly(opened.file, contents) && FlushFileBuffers(handleOf(opened.file));
}

}  // namespace

std::optional<FileFailure> writeWholeFile(const std::filesystem::path& path, std::string_view contents,
                                          WhenFolderRefuses refused, Links links, WhenSame same) {
    std::variant<std::filesystem::path, FileFailure> chosen = writeTarget(path, links);
    if (const FileFailure* failure = std::get_if<FileFailure>(&chosen)) return *failure;
    const std::filesystem::path target = std::move(std::get<std::filesystem::path>(chosen));

    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A folder or a device name (CON, NUL) is no file to put a file in place of.
    if (exists) {
        HANDLE there = CreateFileW(target.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        const bool regular = there != INVALID_HANDLE_VALUE && GetFileType(there) == FILE_TYPE_DISK &&
                             (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
        if (there != INVALID_HANDLE_VALUE) CloseHandle(there);
        if (!regular) return FileFailure{"cannot write", "not a regular file"};
        if ((attributes & FILE_ATTRIBUTE_READONLY) != 0) return failure("cannot write", ERROR_ACCESS_DENIED);
    }

    removeDeadTemporaries(target);
    if (exists && same == WhenSame::keep && holdsAlready(target, contents, links)) return std::nullopt;
    std::filesystem::path temporary;
    bool notCreated = false;
    if (const DWORD error = prepareBeside(target, contents, temporary, notCreated)) {
        const bool folderRefused = notCreated && error == ERROR_ACCESS_DENIED;
        if (folderRefused && exists && refused == WhenFolderRefuses::writeInPlace) return writeInPlace(target, contents, links);
        return failure(notCreated ? "cannot create a temporary file for" : "cannot write", error);
    }
    // ReplaceFileW keeps the old file's attributes and permissions; a new
    // file, or a file system that cannot replace so, takes the move.
    if (exists && ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                               nullptr))
        return std::nullopt;
    if (MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    const DWORD error = GetLastError();
    DeleteFileW(temporary.c_str());
    return failure("cannot write", error);
}

}  // namespace dovudir
