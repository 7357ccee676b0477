#pragma once
// The open position data file. It is only ever read; every read names its
// byte offset, so the readers that share the file keep their own places.
// Reads are served from two windows of the file, read in one go each, so
// that reading record after record does not cost a system call apiece.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>
#include <sys/stat.h>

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

    // Offsets are 32 bits wide. The file ends, for every reader, with the last
    // whole record such an offset can name; what lies behind it is never read,
    // so that no offset wraps round and reads the start again, misaligned.
    static constexpr std::uint32_t kReadableEnd = 0xFFFF'FFFFu / 20 * 20;

    // Reads up to n bytes at offset; returns how many were read (fewer at
    // the end of the file).
    std::size_t readAt(std::uint32_t offset, unsigned char* buffer, std::size_t n) const;

    // The n bytes at offset where they can be had whole without copying
    // (n at most a record), else null: then readAt tells what there is.
    const unsigned char* bytesAt(std::uint32_t offset, std::size_t n) const {
        const std::uint32_t inWindow = offset % kWindowBytes;
        if (inWindow + n > kWindowBytes) return nullptr;
        // Most reads follow the one before, in the same window.
        const Window* window = lastWindow_ && lastWindow_->size > 0 && lastWindow_->start == offset - inWindow
                                   ? lastWindow_
                                   : windowFor(offset);
        if (!window || inWindow + n > window->size) return nullptr;
        ++reads_;
        return window->bytes.get() + inWindow;
    }

    // How many bytes from offset on the window that holds offset has, for a
    // reader that goes through many records one after the other; 0 where the
    // file has nothing there.
    std::size_t bytesAvailableAt(std::uint32_t offset) const {
        const Window* window = windowFor(offset);
        const std::uint32_t inWindow = offset % kWindowBytes;
        return window && inWindow < window->size ? window->size - inWindow : 0;
    }

    // A new reading pass sees what was written to the file since the last
    // one. What was read is kept only while the file is provably unchanged:
    // the same identity, size and times, stamped well after its last write.
    void startPass() const;
    // Drops what was read when the file has been changed since.
    void noticeChanges() const;
    // Drops what was read, whatever the file says.
    void forgetReads() const;

    // Lines of records already decoded and found intact, for a reader that
    // comes back to the same records often; forgotten with the windows.
    static constexpr std::size_t kLineLength = 24;
    const char* knownLine(std::uint32_t offset) const {
        const KnownChunk* chunk = knownChunkOf(offset);
        const std::size_t i = offset / kRecordBytes % kChunkRecords;
        return chunk && chunk->isKnown(i) ? chunk->chars[i].data() : nullptr;
    }
    void rememberLine(std::uint32_t offset, std::string_view line) const;
    // Room for the line of the record at offset among the known lines, for a
    // reader that decodes straight into it; null where no line is kept. The
    // line counts as known only once markKnown says so.
    char* lineSlot(std::uint32_t offset) const;
    void markKnown(std::uint32_t offset) const {
        KnownChunk* chunk = knownChunkOf(offset);
        const std::size_t i = offset / kRecordBytes % kChunkRecords;
        if (!chunk) return;
        chunk->known[i / 64] |= std::uint64_t{1} << (i % 64);
        chunk->runEnd[i] = 0;
    }

    // Where a reader that passes known lines found the first line it has to
    // look at again, behind offset; offset itself when it has not said.
    // Known lines stay as they are, so the place holds until they are forgotten.
    std::uint32_t knownRunEnd(std::uint32_t offset) const {
        const KnownChunk* chunk = knownChunkOf(offset);
        const std::size_t i = offset / kRecordBytes % kChunkRecords;
        if (!chunk || !chunk->isKnown(i) || chunk->runEnd[i] <= offset) return offset;
        return chunk->runEnd[i];
    }
    void rememberRunEnd(std::uint32_t offset, std::uint32_t end) const {
        KnownChunk* chunk = knownChunkOf(offset);
        const std::size_t i = offset / kRecordBytes % kChunkRecords;
        if (chunk && chunk->isKnown(i)) chunk->runEnd[i] = end;
    }

    // Reads asked for since the file was opened, for measuring the readers.
    std::uint64_t readsAsked() const { return reads_; }

private:
    static constexpr std::uint32_t kRecordBytes = 20;
    // A multiple of the record size, so that no record lies across two windows.
    static constexpr std::uint32_t kWindowBytes = 20 * 3276;

    struct Window {
        std::uint32_t start = 0;
        std::uint32_t size = 0;  // bytes read; 0: empty
        std::uint64_t lastUse = 0;
        std::unique_ptr<unsigned char[]> bytes;
    };

    const Window* windowFor(std::uint32_t offset) const;
    std::size_t readDirect(std::uint32_t offset, unsigned char* buffer, std::size_t n) const;

    // Known lines are kept in chunks of records, made when a record of theirs
    // is first remembered and kept from pass to pass, so that a pass pays
    // neither for records it never remembers nor for making room again.
    static constexpr std::size_t kChunkRecords = 256;
    struct KnownChunk {
        std::array<std::uint64_t, kChunkRecords / 64> known;
        std::array<std::uint32_t, kChunkRecords> runEnd;
        std::array<std::array<char, kLineLength>, kChunkRecords> chars;
        bool isKnown(std::size_t i) const { return (known[i / 64] >> (i % 64)) & 1U; }
    };
    KnownChunk* knownChunkOf(std::uint32_t offset) const {
        const std::size_t chunk = offset / kRecordBytes / kChunkRecords;
        if (offset % kRecordBytes != 0 || chunk >= knownChunks_.size()) return nullptr;
        return knownChunks_[chunk].get();
    }

    int fd_ = -1;
    mutable std::array<Window, 2> windows_;
    mutable std::vector<std::unique_ptr<KnownChunk>> knownChunks_;  // by record number / kChunkRecords
    mutable std::uint64_t uses_ = 0;
    mutable const Window* lastWindow_ = nullptr;
    mutable struct stat readStamp_ {};  // the file as the windows were read from it
    mutable std::chrono::system_clock::time_point stampedAt_{};
    mutable std::uint64_t reads_ = 0;
};

}  // namespace dovudir
