#pragma once
// What a reading session keeps of the data file: the bytes of a few read
// windows, so that reading record after record does not cost a system call
// apiece, and the decoded lines of the records its readers come back to.
// All of it holds only while the file is the one it was read from; whoever
// drives the reading asks before a pass and during one, and drops what was
// derived from the file's layout when the answer is that the file changed.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "datafile/data_file.h"
#include "datafile/record_batch.h"

namespace dovudir {

// Whether a reader lets the cache keep the lines it reads: one that comes
// back to the same records often does, and they are then not decoded again
// while the file stays as it is.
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

// The lines a loader applies in a loop of its own, told by their first
// character: a run of them ends with the first other line, or the end mark
// "^F" (either case).
struct RunLines {
    std::array<bool, 256> continues{};
    bool endsWith(const char* chars) const {
        return !continues[static_cast<unsigned char>(chars[0])] || (chars[0] == '^' && (chars[1] == 'F' || chars[1] == 'f'));
    }
};

// What a look at the file found against what the cache holds of it.
enum class FileSeen {
    unchanged,  // what is kept holds
    unsettled,  // the same file as far as it shows, but written too recently to tell; what was read is read again
    changed,    // another file, or another size or time: nothing read or derived from it holds
};

class RecordCache {
public:
    RecordCache() = default;
    RecordCache(const RecordCache&) = delete;
    RecordCache& operator=(const RecordCache&) = delete;
    RecordCache(RecordCache&&) = default;
    RecordCache& operator=(RecordCache&&) = default;

    // Before a reading pass: what was read is kept only while the file is
    // provably unchanged, the same identity, size and times, stamped well
    // after its last write. Drops it all otherwise.
    FileSeen checkBeforePass(const DataFile& file);
    // During a pass, at each printing: drops what was read when a window's
    // read found another file than the one stamped. The file itself is looked
    // at once a pass, before it, not again at every printing.
    FileSeen checkDuringPass();
    // Drops what was read, whatever the file says.
    void forget();

    // Up to n bytes at offset, through the windows; how many (fewer at the
    // end of the file).
    std::size_t readAt(const DataFile& file, std::uint32_t offset, unsigned char* buffer, std::size_t n);

    // The n bytes at offset where a window holds them whole (n at most a
    // record), else null: then readAt tells what there is.
    const unsigned char* bytesAt(const DataFile& file, std::uint32_t offset, std::size_t n) {
        const std::uint32_t inWindow = offset % kWindowBytes;
        if (inWindow + n > kWindowBytes) return nullptr;
        // Most reads follow the one before, in the same window.
        const Window* window = lastWindow_ && lastWindow_->size > 0 && lastWindow_->start == offset - inWindow
                                   ? lastWindow_
                                   : windowFor(file, offset);
        if (!window || inWindow + n > window->size) return nullptr;
        ++reads_;
        return window->bytes.get() + inWindow;
    }

    // How many bytes from offset on the window that holds offset has, for a
    // reader that goes through many records one after the other; 0 where the
    // file has nothing there.
    std::size_t bytesAvailableAt(const DataFile& file, std::uint32_t offset) {
        const Window* window = windowFor(file, offset);
        const std::uint32_t inWindow = offset % kWindowBytes;
        return window && inWindow < window->size ? window->size - inWindow : 0;
    }

    // The 18 characters of the text record at offset, decoded and checked
    // the first time they are asked for and kept while the file is unchanged,
    // so that a record is decoded once however often the readers come back
    // to it; null when the file ends before the record does. A damaged record
    // throws DamagedRecord, every time it is read. With Recall::no a record
    // not kept is decoded into a scratch line only, which the next such read
    // overwrites.
    const char* recordChars(const DataFile& file, std::uint32_t offset, Recall recall = Recall::yes) {
        if (const char* kept = keptChars(offset)) return kept;
        return recall == Recall::yes ? decodeToKeep(file, offset) : decodeAndKeep(file, offset, Recall::no);
    }

    // Whether the line of the record at offset is kept.
    bool keeps(std::uint32_t offset) const { return keptChars(offset) != nullptr; }

    // The kept lines of the records from offset on, as many in a row as are
    // kept (up to the end of a chunk of them); none where the record at
    // offset is not kept. A reader going through many records takes them so,
    // without a look-up apiece.
    static constexpr std::size_t kRecordLineChars = 18;
    using RecordLine = std::array<char, kRecordLineChars>;
    static_assert(sizeof(RecordLine) == kRecordLineChars, "kept lines lie one behind the other");
    struct KeptRun {
        const RecordLine* lines = nullptr;
        std::size_t count = 0;
    };
    KeptRun keptRunAt(std::uint32_t offset) const;
    // The records from offset on decoded and kept as recordChars keeps them,
    // as many as one window and one chunk hold, up to and with the first line
    // that ends a run of runLines: their kept lines. Records not to be kept
    // (Recall::no, or behind the first kMostKeptRecords) are decoded into a
    // scratch run instead, which the next such run overwrites, up to a line
    // that is kept. None where the record at offset is not whole in a window;
    // then recordChars reads it. A damaged record ends the run before it, so
    // that it throws where it is read, after the lines before it are applied.
    // Records are decoded a batch at a time where none of a batch is kept;
    // what a batch decodes behind the end of the run is neither kept nor
    // counted nor found damaged until a reader asks for it.
    KeptRun decodeRunAt(const DataFile& file, std::uint32_t offset, const RunLines& runLines, Recall recall);

    // Goes through the records from offset on as recordChars reads each, up
    // to the first that ends the run, and returns that record's offset; its
    // characters go to chars, null when the file ends first. Records are
    // decoded window by window, straight into the kept lines, or with
    // Recall::no into a scratch line only, for a reader that only passes them.
    std::uint32_t charsUntil(const DataFile& file, std::uint32_t offset, RunStops stops, const char*& chars, Recall recall);

    // Lines are kept for this many records at most, the first ones of the file.
    static constexpr std::size_t kMostKeptRecords = std::size_t{1} << 18;
    // Lets go of the lines kept from offset on: those of another value's block.
    void forgetCharsFrom(std::uint32_t offset);

    // Records read from the file since the cache was made (a kept line is
    // not read again), for measuring the readers.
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

    const Window* windowFor(const DataFile& file, std::uint32_t offset);

    // Kept lines are held in chunks of records, made when a record of theirs
    // is first kept and reused from pass to pass, so that a pass pays neither
    // for records it never reads nor for making room again.
    static constexpr std::size_t kChunkRecords = 256;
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
    const char* decodeToKeep(const DataFile& file, std::uint32_t offset);
    KeptRun decodeKeptRun(const unsigned char* bytes, std::size_t number, std::size_t available, const RunLines& runLines);
    KeptRun decodeScratchRun(const unsigned char* bytes, std::uint32_t offset, std::size_t available,
                             const RunLines& runLines);
    const char* decodeAndKeep(const DataFile& file, std::uint32_t offset, Recall recall);
    // Decodes a record's 18 characters into chars; throws when it is damaged.
    static void decodeChecked(const unsigned char* record, std::uint32_t offset, char* chars);
    static void markKept(KeptChunk& chunk, std::size_t i) { chunk.kept[i / 64] |= std::uint64_t{1} << (i % 64); }
    // The marks of count records (1 to 64) from i on, record i in bit 0; and
    // those records marked kept.
    static std::uint64_t keptMarks(const KeptChunk& chunk, std::size_t i, std::size_t count);
    static void markKept(KeptChunk& chunk, std::size_t i, std::size_t count);
    // Whether any of count records (up to 64) from record on is kept.
    bool keepsAny(std::size_t record, std::size_t count) const;
    // Decodes a batch of records, the first of them record i of chunk, into
    // their places, none of them kept yet; room: the records left in the
    // chunk from i on, of which the batch takes as many as are left (decoded
    // aside where fewer than a batch are). The lines up to and with the first
    // that ends the run are kept, or those before a damaged record; the
    // intact ones behind the end are decoded ahead.
    struct BatchEnd {
        std::size_t taken = 0;  // lines kept
        bool ended = false;     // the last of them ends the run
        bool damaged = false;   // the record behind them is damaged
    };
    template <typename RunEnd>
    BatchEnd keepBatch(KeptChunk& chunk, std::size_t chunkFirst, std::size_t i, std::size_t room,
                       const unsigned char* bytes, RunEnd runEnd);
    // Keeps a record's line decoded ahead, counted as read now; false where
    // it is not one of them. chunk holds the record.
    bool takeAhead(KeptChunk& chunk, std::size_t record) {
        if (record < aheadFirst_ || record >= aheadEnd_) return false;
        ++reads_;
        markKept(chunk, record % kChunkRecords);
        return true;
    }
    // The scratch run, made when first needed.
    std::array<RecordLine, kChunkRecords>& scratchRun();
    KeptChunk& chunkFor(std::size_t record);
    // Drops the windows and the kept lines; the stamp stays.
    void dropReads();
    // Notes what the file says as its first window is read.
    void stamp(const DataFile& file);

    // A search reads in three places at once: the value's block, the frame
    // settings it applies and the setting headers ahead of them.
    std::array<Window, 3> windows_;
    std::vector<std::unique_ptr<KeptChunk>> keptChunks_;  // by record number / kChunkRecords
    // Lines decoded but not kept: the first a single record's, all of them a
    // batch's that a reader only passes.
    std::array<RecordLine, kBatchRecords> scratch_{};
    std::unique_ptr<std::array<RecordLine, kChunkRecords>> scratchRun_;  // a run decoded but not kept, made when first needed
    std::uint64_t uses_ = 0;
    const Window* lastWindow_ = nullptr;
    bool stamped_ = false;
    bool changedUnseen_ = false;  // a stamp taken anew found another file than the one before
    FileStamp readStamp_{};  // the file as the windows were read from it
    std::chrono::system_clock::time_point stampedAt_{};
    std::uint64_t reads_ = 0;
    // Records whose lines a batch decoded behind the end of its run, intact
    // and in their places but neither kept nor counted until they are read.
    std::size_t aheadFirst_ = 0;
    std::size_t aheadEnd_ = 0;
};

}  // namespace dovudir
