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
#include <unordered_map>
#include <vector>
#include <sys/stat.h>

namespace dovudir {

// Whether a reader lets the file keep the lines it reads: one that comes back
// to the same records often does, and they are then not decoded again while
// the file stays as it is.
enum class Recall { no, yes };

// The lines that end a run a reader passes over: those beginning with one
// of two characters, and the end mark "^F" (either case).
struct RunStops {
    char first;
    char orFirst;
    bool endsAt(std::string_view line) const {
        if (line.empty()) return false;
        return line[0] == first || line[0] == orFirst || (line[0] == '^' && line.size() > 1 && (line[1] == 'F' || line[1] == 'f'));
    }
};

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

    // The 18 characters of the text record at offset, decoded and checked
    // the first time they are asked for and kept while the file is unchanged,
    // so that a record is decoded once however often the readers come back
    // to it; null when the file ends before the record does. A damaged record
    // throws DamagedRecord, every time it is read.
    const char* recordChars(std::uint32_t offset) const {
        if (const char* kept = keptChars(offset)) return kept;
        return decodeToKeep(offset);
    }
    // The same, where Recall::no decodes a record not kept into a scratch
    // line only, which the next such read overwrites.
    const char* recordChars(std::uint32_t offset, Recall recall) const {
        if (recall == Recall::yes) return recordChars(offset);
        if (const char* kept = keptChars(offset)) return kept;
        return decodeAndKeep(offset, Recall::no);
    }

    // The kept lines of the records from offset on, as many in a row as are
    // kept (up to the end of a chunk of them); none where the record at
    // offset is not kept. A reader going through many records takes them so,
    // without a look-up apiece.
    static constexpr std::size_t kRecordLineChars = 18;
    using RecordLine = std::array<char, kRecordLineChars>;
    struct KeptRun {
        const RecordLine* lines = nullptr;
        std::size_t count = 0;
    };
    KeptRun keptRunAt(std::uint32_t offset) const;

    // Goes through the records from offset on as recordChars reads each, up
    // to the first that ends the run, and returns that record's offset; its
    // characters go to chars, null when the file ends first. Records are
    // decoded window by window, straight into the kept lines, or with
    // Recall::no into a scratch line only, for a reader that only passes them.
    std::uint32_t charsUntil(std::uint32_t offset, RunStops stops, const char*& chars, Recall recall) const;

    // Lines are kept for this many records at most, the first ones of the file.
    static constexpr std::size_t kMostKeptRecords = std::size_t{1} << 18;
    // Lets go of the lines kept from offset on: those of another value's block.
    void forgetCharsFrom(std::uint32_t offset) const;

    // Where a reader that skips lines found the first line it has to look at
    // again behind offset, offset itself when it has not said. The place holds
    // as long as the lines are kept, which stay as they are.
    std::uint32_t runEnd(std::uint32_t offset) const {
        if (runEnds_.empty()) return offset;
        const auto at = runEnds_.find(offset);
        return at == runEnds_.end() ? offset : at->second;
    }
    // Only where the line at offset and those up to end are kept.
    void rememberRunEnd(std::uint32_t offset, std::uint32_t end) const;

    // Records read from the file since it was opened (a kept line is not read
    // again), for measuring the readers.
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

    // Kept lines are held in chunks of records, made when a record of theirs
    // is first kept and reused from pass to pass, so that a pass pays neither
    // for records it never reads nor for making room again.
    static constexpr std::size_t kChunkRecords = 256;
    static constexpr std::size_t kCharsPerRecord = kRecordLineChars;
    struct KeptChunk {
        std::array<std::uint64_t, kChunkRecords / 64> kept;
        std::array<RecordLine, kChunkRecords> chars;
        bool isKept(std::size_t i) const { return (kept[i / 64] >> (i % 64)) & 1U; }
    };
    const char* keptChars(std::uint32_t offset) const {
        const std::size_t record = offset / kRecordBytes;
        const std::size_t chunk = record / kChunkRecords;
        if (offset % kRecordBytes != 0 || chunk >= keptChunks_.size() || !keptChunks_[chunk]) return nullptr;
        const KeptChunk& kept = *keptChunks_[chunk];
        const std::size_t i = record % kChunkRecords;
        return kept.isKept(i) ? kept.chars[i].data() : nullptr;
    }
    // Goes from offset over the kept lines that follow one another there; true
    // at the first that ends the run (its characters in chars), else false at
    // the first record not kept.
    bool passKept(std::uint32_t& offset, RunStops stops, const char*& chars) const;
    const char* decodeToKeep(std::uint32_t offset) const;
    const char* decodeAndKeep(std::uint32_t offset, Recall recall) const;
    // Decodes a record's 18 characters into chars; throws when it is damaged.
    static void decodeChecked(const unsigned char* record, std::uint32_t offset, char* chars);
    static void markKept(KeptChunk& chunk, std::size_t i) { chunk.kept[i / 64] |= std::uint64_t{1} << (i % 64); }
    KeptChunk& chunkFor(std::size_t record) const;

    int fd_ = -1;
    // A search reads in three places at once: the value's block, the frame
    // settings it applies and the setting headers ahead of them.
    mutable std::array<Window, 3> windows_;
    mutable std::vector<std::unique_ptr<KeptChunk>> keptChunks_;  // by record number / kChunkRecords
    mutable std::unordered_map<std::uint32_t, std::uint32_t> runEnds_;
    mutable std::array<char, kCharsPerRecord> scratch_{};  // a line decoded but not kept
    mutable std::uint64_t uses_ = 0;
    mutable const Window* lastWindow_ = nullptr;
    mutable struct stat readStamp_ {};  // the file as the windows were read from it
    mutable std::chrono::system_clock::time_point stampedAt_{};
    mutable std::uint64_t reads_ = 0;
};

}  // namespace dovudir
