#pragma once
// The two low-level readers of the data file.

#include <csignal>
#include <cstdint>
#include <optional>
#include <string_view>

#include "datafile/damaged_record.h"
#include "datafile/data_file.h"
#include "datafile/loading_stop.h"
#include "datafile/record_cache.h"
#include "datafile/record_codec.h"
#include "text/cp865.h"

namespace dovudir {

// The readers read the file through the session's cache and raise
// ioErrorFlag where it ends too soon; the offsets they read at are their
// callers'.

// The decoded 24-character line of the text record at offset. A damaged
// record, or a file that ends before the record does, throws DamagedRecord;
// past the last record a 32-bit offset names, the record reads as an end
// mark "^F" (and sets ioErrorFlag).
Text readRecord(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset);
// The same into a line the caller keeps. A reader that comes back to the
// same records often lets the cache keep their lines (Recall::yes).
void readRecordInto(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset, Text& line,
                    Recall recall = Recall::no);

// Read positions are kept in 32 bits. Past the last record whose end they
// can still name, the file counts as ended, so that no pass wraps round to
// offset 0 and reads a file of more than 4 GiB for ever.
inline constexpr std::uint32_t kLastRecordOffset = 0xFFFF'FFFFu - 20;

// Throws the damage of a file that ends before the record at offset does:
// a reader of a section never reads past its end mark.
[[noreturn]] void throwCutShort(const DataFile& file, RecordCache& cache, std::uint32_t offset);

// The 18 characters of the text record at offset, which the cache keeps (see
// RecordCache::recordChars). A file that ends before the record does is cut
// short (DamagedRecord); past the last record a 32-bit offset names, the
// file counts as ended: null, which raises ioErrorFlag, and that record
// reads as endOfFileLine().
inline const char* readRecordChars(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset,
                                   Recall recall = Recall::yes) {
    const char* chars = offset <= kLastRecordOffset ? cache.recordChars(file, offset, recall) : nullptr;
    if (!chars) [[unlikely]] {
        if (offset <= kLastRecordOffset) throwCutShort(file, cache, offset);
        ioErrorFlag = 1;
    }
    return chars;
}
const Text& endOfFileLine();

// The lines of the records from an offset on, one after the other, for a
// reader that goes through many: those kept from an earlier pass are taken a
// run at a time, without a look-up apiece; once one is not kept, the rest
// are read one by one, as they will not be either.
class RecordLines {
public:
    RecordLines(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset,
                Recall recall = Recall::yes)
        : file_(file), cache_(cache), ioErrorFlag_(ioErrorFlag), offset_(offset), recall_(recall) {}

    // The offset of the record next() reads.
    std::uint32_t at() const { return offset_; }
    // Its characters, as readRecordChars gives them; null where the file ends.
    const char* next() {
        const char* chars = nullptr;
        if (inRun_ < run_.count) {
            chars = run_.lines[inRun_++].data();
        } else if (takeRuns_ && (run_ = cache_.keptRunAt(offset_)).count > 0) {
            inRun_ = 1;
            chars = run_.lines[0].data();
        } else {
            takeRuns_ = false;
            chars = readRecordChars(file_, cache_, ioErrorFlag_, offset_, recall_);
        }
        offset_ += static_cast<std::uint32_t>(kRecordSize);
        return chars;
    }

private:
    const DataFile& file_;
    RecordCache& cache_;
    int& ioErrorFlag_;
    std::uint32_t offset_;
    Recall recall_;
    RecordCache::KeptRun run_;
    std::size_t inRun_ = 0;
    bool takeRuns_ = true;
};

// Reads the records from offset on one after the other, as readRecordInto
// reads each, until the first that ends the run; that line goes into line
// and its offset is returned.
std::uint32_t readRecordsUntil(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset,
                               Text& line, RunStops stops, Recall recall);

// The offset just behind the block header record of value, or nullopt when
// no block names it. A file that ends inside a record is damaged. The scan
// looks at stopSignal (see LoaderParts) at every window of the file.
std::optional<std::uint32_t> locateValueBlock(const DataFile& file, RecordCache& cache, int& ioErrorFlag,
                                              std::string_view value,
                                              const volatile std::sig_atomic_t* stopSignal = nullptr);

}  // namespace dovudir
