#pragma once
// Replacing a whole file so that a failed write (a full disk) never leaves
// it half written: the settings file and the data tool's output.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dovudir {

// Writes contents to a fresh file beside path and renames it over path, so
// path holds either all of its old contents or all of the new. A link is
// kept and the file it points to replaced; an existing file keeps its mode,
// and one its permissions do not let this process write is left alone, as
// is anything there that is not a regular file (a device, a FIFO, a folder).
// Returns why it failed, if it did.
std::optional<std::string> replaceFile(const std::filesystem::path& path, std::string_view contents);

inline std::optional<std::string> replaceFile(const std::filesystem::path& path, std::span<const unsigned char> bytes) {
    return replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace dovudir
