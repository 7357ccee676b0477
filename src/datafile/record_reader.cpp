#include "datafile/record_reader.h"

#include <array>
#include <limits>

#include "datafile/damaged_record.h"
#include "datafile/data_file.h"
#include "datafile/record_codec.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {

const Text kEndOfFileLine = padRight("^F", kLineWidth);

static_assert(kLastRecordOffset == std::numeric_limits<std::uint32_t>::max() - kRecordSize);

// The record's bytes, where the file's window holds them, else copied into
// copy; null when the file ends before the record does (ioErrorFlag set).
const unsigned char* recordBytes(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset,
                                 Record& copy) {
    if (offset > kLastRecordOffset) {
        ioErrorFlag = 1;
        return nullptr;
    }
    if (const unsigned char* bytes = cache.bytesAt(file, offset, kRecordSize)) return bytes;
    if (cache.readAt(file, offset, copy.data(), copy.size()) < kRecordSize) {
        ioErrorFlag = 1;
        return nullptr;
    }
    return copy.data();
}

}  // namespace

const Text& endOfFileLine() { return kEndOfFileLine; }

void throwCutShort(const DataFile& file, RecordCache& cache, std::uint32_t offset) {
    Record copy;
    const std::size_t got = cache.readAt(file, offset, copy.data(), copy.size());
    throw DamagedRecord::ofCutShort(offset + static_cast<std::uint32_t>(got));
}

void readRecordInto(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset, Text& line,
                    Recall recall) {
    if (recall == Recall::yes) {
        if (const char* chars = readRecordChars(file, cache, ioErrorFlag, offset)) layOutInto(chars, line);
        else line = kEndOfFileLine;
        return;
    }
    Record copy;
    const unsigned char* record = recordBytes(file, cache, ioErrorFlag, offset, copy);
    if (!record) {
        if (offset <= kLastRecordOffset) throwCutShort(file, cache, offset);
        line = kEndOfFileLine;
        return;
    }
    const int sum = decodeLineInto(record, line);
    if (sum != record[19]) throw DamagedRecord::ofCheckByte(offset, sum, record[19]);
}

std::uint32_t readRecordsUntil(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset,
                               Text& line, RunStops stops, Recall recall) {
    const char* chars = nullptr;
    const std::uint32_t at = offset <= kLastRecordOffset
                                 ? cache.charsUntil(file, offset, stops, chars, recall)
                                 : offset;
    if (chars) layOutInto(chars, line);
    else readRecordInto(file, cache, ioErrorFlag, at, line, recall);
    return at;
}

Text readRecord(const DataFile& file, RecordCache& cache, int& ioErrorFlag, std::uint32_t offset) {
    Text line;
    readRecordInto(file, cache, ioErrorFlag, offset, line);
    return line;
}

std::optional<std::uint32_t> locateValueBlock(const DataFile& file, RecordCache& cache, int& ioErrorFlag,
                                              std::string_view value, const volatile std::sig_atomic_t* stopSignal) {
    auto names = [&value](const unsigned char* record) {
        const std::size_t n = record[1];
        return record[0] == kHeaderMark && n == value.size() && n <= kRecordChars &&
               std::string_view(reinterpret_cast<const char*>(record + 2), n) == value;
    };
    Record copy;
    for (std::uint32_t offset = 0;; offset += kRecordSize) {
        // The records a window holds are looked at where they lie; a file of
        // gigabytes takes seconds, so the scan looks at the signal at each.
        stopIfSignalled(stopSignal);
        const std::size_t available = cache.bytesAvailableAt(file, offset);
        if (available >= kRecordSize && available % kRecordSize == 0) {
            const unsigned char* first = cache.bytesAt(file, offset, kRecordSize);
            const std::size_t records = available / kRecordSize;
            // Unrolled: mostly one compare of a first byte a record.
#pragma GCC unroll 8
            for (std::size_t k = 0; k < records; ++k)
                if (names(first + k * kRecordSize)) return offset + static_cast<std::uint32_t>((k + 1) * kRecordSize);
            offset += static_cast<std::uint32_t>((records - 1) * kRecordSize);
            continue;
        }
        const unsigned char* record = recordBytes(file, cache, ioErrorFlag, offset, copy);
        if (!record) {
            // Read to the end without finding it; a last record cut short
            // is a damaged file.
            if (offset <= kLastRecordOffset && cache.readAt(file, offset, copy.data(), copy.size()) > 0)
                throwCutShort(file, cache, offset);
            return std::nullopt;
        }
        if (names(record)) return offset + static_cast<std::uint32_t>(kRecordSize);
    }
}

}  // namespace dovudir
