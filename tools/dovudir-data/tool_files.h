#pragma once
// How dovudir-data opens what it reads and guards what it writes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "datafile/data_file.h"

namespace dovudir {

// The longest source build reads: about 640 times the demonstration source
// (1.7 MB), far past the source of any real data file, and short of what
// would make reading it a danger to the machine.
inline constexpr std::size_t kMostSourceBytes = std::size_t{1} << 30;

// Opens path as the program opens its data file: a regular file only, and
// the open never blocks. The file's length, or why it cannot be read
// ("cannot open X: No such file or directory").
std::variant<std::uint32_t, std::string> openDataFileToRead(DataFile& file, const std::string& path);

// True when output names the file input is (the same file whatever the
// names, or the same path when either is missing), so that writing it
// would lose the input.
bool namesSameFile(const std::string& output, const std::string& input);

}  // namespace dovudir
