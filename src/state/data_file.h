#pragma once
// The open position data file. It is only ever read; every read names its
// byte offset, so the readers that share the file keep their own places.

#include <cstdint>
#include <filesystem>

namespace dovudir {

class DataFile {
public:
    enum class Mode { readOnly, readWrite };

    DataFile() = default;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile() { close(); }

    // Opens an existing file; never creates one. False when it cannot.
    bool open(const std::filesystem::path& path, Mode mode);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Reads up to n bytes at offset; returns how many were read (fewer at
    // the end of the file).
    std::size_t readAt(std::uint32_t offset, unsigned char* buffer, std::size_t n) const;
    // Reads asked for since the file was opened, for measuring the readers.
    std::uint64_t readsAsked() const { return reads_; }

private:
    int fd_ = -1;
    mutable std::uint64_t reads_ = 0;
};

}  // namespace dovudir
