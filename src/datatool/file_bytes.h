#pragma once
// Whole-file reads and writes for the data tool and for tests that make
// data files. The program itself reads the data file record by record.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace dovudir {

using Bytes = std::vector<unsigned char>;

// The file's bytes, or a message saying why it cannot be read.
std::variant<Bytes, std::string> readFileBytes(const std::filesystem::path& path);

// Writes bytes to a temporary file beside path and renames it into place, so
// path holds either its old content or all of the new. Returns a message
// when it fails, and when path is there but not a regular file: the rename
// would put the file in place of a device, a link or a directory.
std::optional<std::string> writeFileAtomically(const std::filesystem::path& path, std::span<const unsigned char> bytes);

}  // namespace dovudir
