#include "datatool/file_bytes.h"

#include "files/open_file.h"
#include "files/utf8_path.h"

namespace dovudir {

std::variant<Bytes, std::string> readFileBytes(const std::filesystem::path& path, std::size_t bound) {
    OpenedFile opened = openRegularFile(path, FileAccess::read);
    if (!opened) return opened.failure->message(path);
    auto tooLong = [&] { return "cannot read " + utf8Of(path) + ": longer than " + std::to_string(bound) + " bytes"; };
    // Refused before a byte is read; one that grows meanwhile, at the bound.
    if (const std::optional<std::uint64_t> size = fileSize(opened.file); size && *size > bound) return tooLong();
    Bytes bytes;
    const FileRead read = readWhole(opened.file, bound, bytes);
    if (read.failure) return read.failure->message(path);
    if (read.beyondBound) return tooLong();
    return bytes;
}

}  // namespace dovudir
