#include "tool_files.h"

#include <filesystem>
#include <limits>

#include "files/open_file.h"
#include "files/utf8_path.h"

namespace dovudir {

std::variant<std::uint32_t, std::string> openDataFileToRead(DataFile& file, const std::string& path) {
    const std::filesystem::path named = pathFromUtf8(path);
    OpenedFile opened = openRegularFile(named, FileAccess::read);
    if (!opened) return opened.failure->message(named);
    const std::optional<std::uint64_t> size = fileSize(opened.file);
    if (!size) return "cannot read " + path + ": its length is not known";
    // Records are found by 32-bit offsets; past them a reader would go round for ever.
    if (*size > std::numeric_limits<std::uint32_t>::max())
        return "cannot read " + path + ": larger than a data file can be (4 GiB)";
    file.open(std::move(opened.file));
    return static_cast<std::uint32_t>(*size);
}

bool namesSameFile(const std::string& output, const std::string& input) {
    const std::filesystem::path outPath = pathFromUtf8(output);
    const std::filesystem::path inPath = pathFromUtf8(input);
    const std::optional<FileIdentity> out = identityOf(outPath);
    const std::optional<FileIdentity> in = identityOf(inPath);
    if (out && in) return *out == *in;
    std::error_code ignored;
    return std::filesystem::weakly_canonical(outPath, ignored) == std::filesystem::weakly_canonical(inPath, ignored);
}

}  // namespace dovudir
