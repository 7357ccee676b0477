#pragma once
// Whole-file reads for the data tool and for tests that read data files
// (writes go through replaceFile). The program itself reads the data file
// record by record.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace dovudir {

using Bytes = std::vector<unsigned char>;

// The bytes of the regular file at path, or a message saying why it cannot
// be read; a file longer than bound bytes is refused.
std::variant<Bytes, std::string> readFileBytes(const std::filesystem::path& path,
                                               std::size_t bound = std::numeric_limits<std::size_t>::max());

}  // namespace dovudir
