#pragma once
// Why a file could not be opened, read or written.

#include <filesystem>
#include <optional>
#include <string>

#include "files/utf8_path.h"

namespace dovudir {

// What was being done and the system's reason ("Permission denied").
struct FileFailure {
    std::string doing;  // "cannot open", "cannot write", "cannot create a temporary file for"
    std::string reason;
    bool missing = false;  // nothing is there under the name (as opposed to something that cannot be had)
    std::string message(const std::filesystem::path& path) const { return doing + " " + utf8Of(path) + ": " + reason; }
};

// Done, or what failed and why; true when done.
struct FileOutcome {
    std::optional<FileFailure> failure;
    explicit operator bool() const { return !failure; }
};

}  // namespace dovudir
