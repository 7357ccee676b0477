#pragma once
// The open position data file. It is only ever read; every read names its
// byte offset, so the readers that share the file keep their own places, and
// reading changes nothing in this object. What is kept of what was read lives
// in the reading session's RecordCache (datafile/record_cache.h).

#include <cstdint>
#include <filesystem>

#include "datafile/file_stamp.h"
#include "files/open_file.h"

namespace dovudir {

class DataFile {
public:
    enum class Mode { readOnly, readWrite };

    DataFile() = default;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile() { close(); }

    // Opens an existing regular file; never creates one. What failed and why
    // when it cannot.
    FileOutcome open(const std::filesystem::path& path, Mode mode);
    // Takes a file opened already.
    void open(FileHandle file);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Offsets are 32 bits wide. The file ends, for every reader, with the last
    // whole record such an offset can name; what lies behind it is never read,
    // so that no offset wraps round and reads the start again, misaligned.
    static constexpr std::uint32_t kReadableEnd = 0xFFFF'FFFFu / 20 * 20;

    // Reads up to n bytes at offset straight from the file; returns how many
    // were read (fewer at the end of the file or at kReadableEnd).
    std::size_t readAt(std::uint32_t offset, unsigned char* buffer, std::size_t n) const;

    // What the file system says about the open file now; false when it
    // cannot say (or nothing is open).
    bool stampNow(FileStamp& stamp) const;

private:
    int fd_ = -1;
};

}  // namespace dovudir
