#pragma once
// Whole-file reads for the data tool and for tests that read data files
// (writes go through replaceFile). The program itself reads the data file
// record by record.

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace dovudir {

using Bytes = std::vector<unsigned char>;

// The file's bytes, or a message saying why it cannot be read.
std::variant<Bytes, std::string> readFileBytes(const std::filesystem::path& path);

}  // namespace dovudir
