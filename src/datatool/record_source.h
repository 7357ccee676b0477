#pragma once
// The records of a data file one after the other, either from bytes in
// memory or from the open file, so that checking or dumping a large file
// holds only the file's read windows.

#include <cstdint>
#include <span>

#include "datafile/record_codec.h"
#include "datafile/data_file.h"

namespace dovudir {

class RecordSource {
public:
    explicit RecordSource(std::span<const unsigned char> bytes) : bytes_(bytes), size_(bytes.size()) {}
    // size is the file's length when it was opened.
    RecordSource(const DataFile& file, std::uint32_t size) : file_(&file), size_(size) {}

    std::uint64_t size() const { return size_; }
    // The record at offset; false when fewer than a record's bytes are there.
    bool read(std::uint32_t offset, Record& record) const;

private:
    std::span<const unsigned char> bytes_;
    const DataFile* file_ = nullptr;
    std::uint64_t size_ = 0;
};

}  // namespace dovudir
