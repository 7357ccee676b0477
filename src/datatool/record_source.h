#pragma once
// The records of a data file one after the other, either from bytes in
// memory or from the open file, so that checking or dumping a large file
// holds only the file's read windows.

#include <cstdint>
#include <memory>
#include <span>

#include "datafile/record_codec.h"
#include "datafile/data_file.h"
#include "datafile/record_cache.h"

namespace dovudir {

class RecordSource {
public:
    explicit RecordSource(std::span<const unsigned char> bytes) : bytes_(bytes), size_(bytes.size()) {}
    // size is the file's length when it was opened.
    RecordSource(const DataFile& file, std::uint32_t size)
        : file_(&file), cache_(std::make_unique<RecordCache>()), size_(size) {}

    std::uint64_t size() const { return size_; }
    // The open file the records come from; null for bytes in memory.
    const DataFile* file() const { return file_; }
    // The record at offset; false when fewer than a record's bytes are there.
    bool read(std::uint32_t offset, Record& record) const;

private:
    std::span<const unsigned char> bytes_;
    const DataFile* file_ = nullptr;
    // The windows the records are read through, so that reading them one
    // after the other costs no system call apiece.
    std::unique_ptr<RecordCache> cache_;
    std::uint64_t size_ = 0;
};

}  // namespace dovudir
