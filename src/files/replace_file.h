#pragma once
// Replacing a whole file so that a failed write (a full disk) never leaves
// it half written: the settings file and the data tool's output.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "files/file_failure.h"
#include "files/open_file.h"

namespace dovudir {

// What to do when the folder takes no new file but the file itself may be
// written: give up, or write the new contents over the old in place.
enum class WhenFolderRefuses { fail, writeInPlace };
// What to do with a file that holds exactly the contents already: replace
// it all the same, or keep it, only made sure of on the disk.
enum class WhenSame { replace, keep };

// Writes contents to a fresh file beside path and renames it over path, so
// path holds either all of its old contents or all of the new. The fresh
// file has no name until it is whole where the file system allows, and a
// temporary left by a process that died is removed. With Links::follow a
// link is kept and the file it points to replaced; with Links::refuse a
// link under the name is neither written through nor replaced, even one put
// there while the program runs. An existing file keeps its mode and, where
// this process may give it, its owner; one its permissions do not let this
// process write is left alone, as is anything there that is not a regular
// file (a device, a FIFO, a folder).
std::optional<FileFailure> writeWholeFile(const std::filesystem::path& path, std::string_view contents,
                                          WhenFolderRefuses refused, Links links, WhenSame same = WhenSame::replace);

// The same, giving up when the folder refuses and following a link; returns
// why it failed.
inline std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view contents) {
    if (auto failure = writeWholeFile(path, contents, WhenFolderRefuses::fail, Links::follow))
        return failure->message(path);
    return std::nullopt;
}

inline std::optional<std::string> replaceFile(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
    return replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace dovudir
