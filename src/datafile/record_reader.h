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

// The lines of the records from an offset on, a run at a time, for a loader
// that applies many in a loop of its own (runLines tells which): the lines
// kept from an earlier pass as many in a row as are kept, the others as many
// as one window holds, decoded at once into their kept lines (or, not to be
// kept, into a scratch run) up to the first line that ends the run.
class RecordLines {
public:
    RecordLines(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset,
                const RunLines& runLines, Recall recall = Recall::yes)
        : file_(file), cache_(cache), ioErrorFlag_(ioErrorFlag), offset_(offset), runLines_(runLines), recall_(recall) {}

    // Lines one behind the other, kRecordLineChars apart.
    struct Run {
        const char* first = nullptr;
        std::size_t count = 0;
        const char* line(std::size_t k) const { return first + k * RecordCache::kRecordLineChars; }
    };

    // The offset of the first record the next run holds.
    std::uint32_t at() const { return offset_; }
    // The next run, its characters as readRecordChars gives them; none where
    // the file ends. A damaged record throws where it is read, at the start
    // of a run of its own.
    Run next() {
        RecordCache::KeptRun kept;
        if ((kept = cache_.keptRunAt(offset_)).count == 0) kept = cache_.decodeRunAt(file_, offset_, runLines_, recall_);
        Run run{kept.count > 0 ? kept.lines->data() : nullptr, kept.count};
        if (run.count == 0) {
            run.first = readRecordChars(file_, cache_, ioErrorFlag_, offset_, recall_);
            run.count = run.first ? 1 : 0;
        }
        offset_ += static_cast<std::uint32_t>(run.count * kRecordSize);
        return run;
    }

private:
    const DataFile& file_;
    RecordCache& cache_;
    int& ioErrorFlag_;
    std::uint32_t offset_;
    const RunLines& runLines_;
    Recall recall_;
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
