#pragma once

#include <filesystem>
#include <variant>

#include "files/file_failure.h"
#include "files/open_file.h"

namespace dovudir {

// The file a whole-file write puts its bytes in: the path itself, or with
// Links::follow the file a link there points to; Links::refuse refuses a link.
std::variant<std::filesystem::path, FileFailure> writeTarget(const std::filesystem::path& path, Links links);

}  // namespace dovudir
