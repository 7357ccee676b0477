/*
 * Turns the data file's 20-byte records into checked 18-character lines and remembers both the raw
 * windows and the lines. A request looks first at the kept lines, then at lines a batch has
 * decoded ahead, and then at the window bytes, which windowFor reads from the file when needed.
 * Lines live in chunks of 256 with one mark bit per record, and a line counts as kept once its bit
 * is set, so decoding and checking come before marking. A file stamp taken at the first window
 * read ties it all to one state of the file; checkBeforePass and checkDuringPass drop everything
 * when that state no longer holds.
 */
#include "datafile/record_cache.h"

#include "datafile/damaged_record.h"
#include "datafile/file_stamp.h"
#include "datafile/record_batch.h"
#include "datafile/record_codec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace dovudir {

// Without a stamp, as on the first pass, neither early return applies, so the answer is unsettled
// and the reads are dropped.
FileSeen RecordCache::checkBeforePass(const DataFile& file) {
    FileStamp now;
    if (changedUnseen_ || (stamped_ && (!file.stampNow(now) || !sameStamp(now, readStamp_)))) {
        // forget() leaves this flag alone, so it is cleared here; otherwise the next pass would
        // report the same change again.
        changedUnseen_ = false;
        forget();
        return FileSeen::changed;
    }
    if (stamped_ && stampSettled(readStamp_, stampedAt_)) return FileSeen::unchanged;
    // The stamp is kept, so that the file read again is compared with it.
    dropReads();
    // With the windows empty, the next window read takes a new stamp and compares it with the one
    // left here; a difference sets changedUnseen_, which checkDuringPass or the next
    // checkBeforePass reports.
    return FileSeen::unsettled;
}

// Costs no look at the file: it acts on the flag that stamp() sets when windows are read again.
FileSeen RecordCache::checkDuringPass() {
    if (!changedUnseen_) return FileSeen::unchanged;
    changedUnseen_ = false;
    forget();
    return FileSeen::changed;
}

// Clearing stamped_ makes the next stamp() start afresh, so that the new file is not compared with
// the old one and reported as changed once more.
void RecordCache::forget() {
    dropReads();
    stamped_ = false;
    readStamp_ = {};
}

// Empties without freeing: window buffers and chunks stay allocated for the next pass. A size of 0
// also makes bytesAt pass over lastWindow_. The ahead range must go too, since its lines were
// decoded from the dropped bytes and takeAhead would otherwise mark them kept.
void RecordCache::dropReads() {
    for (Window& window : windows_) window.size = 0;
    aheadFirst_ = aheadEnd_ = 0;
    for (auto& chunk : keptChunks_)
        if (chunk) chunk->kept.fill(0);
}

namespace {

[[noreturn]] void throwDamaged(const unsigned char* record, std::uint32_t offset, int sum) {
    throw DamagedRecord::ofCheckByte(offset, sum, record[19]);
}

// The damage of a record a batch found damaged, told as decodeChecked tells it.
[[noreturn]] void throwDamagedRecord(const unsigned char* record, std::uint32_t offset) {
    std::array<char, kRecordChars> chars;
    // A batch reports the index of the damaged record but not its sum, so the record is decoded
    // once more to get it; the characters are thrown away.
    throwDamaged(record, offset, decodeCharsInto(record, chars.data()));
}

// Where the lines of a batch stop a reader: the first of its intact lines
// that ends the run; intact or more where none of them does.
auto runLinesEnd(const RunLines& runLines) {
    // Holds runLines by reference, so the returned function must not outlive it. Lines from the
    // damaged record on are not looked at, and a result equal to intact means that the run goes
    // on.
    return [&runLines](const char* lines, const BatchHeads&, std::size_t intact) {
        std::size_t k = 0;
        while (k < intact && !runLines.endsWith(lines + k * RecordCache::kRecordLineChars)) ++k;
        return k;
    };
}
auto runStopsEnd(RunStops stops) {
    // Looks at the heads of the whole batch, even those behind a damaged record or beyond the room
    // left. The caller must therefore take a result at or above intact as no end.
    return [stops](const char*, const BatchHeads& heads, std::size_t) {
        return firstStopLine(heads, stops.first, stops.orFirst);
    };
}

}  // namespace

// The characters are written before the check, so after a throw the slot holds those of a damaged
// record. Callers mark the line kept after this returns, which keeps such a slot from being handed
// out.
inline void RecordCache::decodeChecked(const unsigned char* record, std::uint32_t offset, char* chars) {
    const int sum = decodeCharsInto(record, chars);
    if (sum != record[19]) [[unlikely]]
        throwDamaged(record, offset, sum);
}

// Record 600, for example, belongs to chunk 2 at place 88. The chunks are held by pointer, so
// growing the vector does not move them and pointers to kept lines stay good.
RecordCache::KeptChunk& RecordCache::chunkFor(std::size_t record) {
    const std::size_t chunkIndex = record / kChunkRecords;
    if (chunkIndex >= keptChunks_.size()) keptChunks_.resize(chunkIndex + 1);
    auto& chunk = keptChunks_[chunkIndex];
    if (!chunk) {
        chunk = std::make_unique_for_overwrite<KeptChunk>();
        // The chunk is made uninitialised; its marks must be zero before anyone asks isKept, while
        // the characters may stay unset until they are marked.
        chunk->kept.fill(0);
    }
    return *chunk;
}

// For i = 60 and count = 16 the low 4 bits come from bits 60 to 63 of word 0 and the next 12 from
// word 1, shifted up by 4. The range must stay within the chunk, or word + 1 would lie outside the
// marks.
std::uint64_t RecordCache::keptMarks(const KeptChunk& chunk, std::size_t i, std::size_t count) {
    const std::size_t word = i / 64;
    const std::size_t bit = i % 64;
    std::uint64_t marks = chunk.kept[word] >> bit;
    // This holds only when bit is above 0, as count is at most 64, so the shift by 64 - bit stays
    // below 64.
    if (bit + count > 64) marks |= chunk.kept[word + 1] << (64 - bit);
    // A shift by 64 is undefined for a 64-bit value, hence the separate case for a full word.
    return count == 64 ? marks : marks & ((std::uint64_t{1} << count) - 1);
}

// The mirror of keptMarks: for i = 60 and count = 16, ones is 0xFFFF, of which 4 bits land at the
// top of word 0 and the other 12 at the bottom of word 1. Marks already set stay set.
void RecordCache::markKept(KeptChunk& chunk, std::size_t i, std::size_t count) {
    const std::uint64_t ones = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
    const std::size_t word = i / 64;
    const std::size_t bit = i % 64;
    chunk.kept[word] |= ones << bit;
    if (bit + count > 64) chunk.kept[word + 1] |= ones >> (64 - bit);
}

// Splits the range where chunks meet, as keptMarks works within one chunk: 16 records from 250 on
// are looked at as 6 in chunk 0 and 10 in chunk 1. A chunk not made yet counts as holding nothing.
bool RecordCache::keepsAny(std::size_t record, std::size_t count) const {
    for (std::size_t r = record; r < record + count;) {
        const std::size_t chunkIndex = r / kChunkRecords;
        const std::size_t i = r % kChunkRecords;
        const std::size_t here = std::min(record + count - r, kChunkRecords - i);
        if (chunkIndex < keptChunks_.size() && keptChunks_[chunkIndex] && keptMarks(*keptChunks_[chunkIndex], i, here) != 0)
            return true;
        r += here;
    }
    return false;
}

template <typename RunEnd>
RecordCache::BatchEnd RecordCache::keepBatch(KeptChunk& chunk, std::size_t chunkFirst, std::size_t i, std::size_t room,
                                             const unsigned char* bytes, RunEnd runEnd) {
    std::array<RecordLine, kBatchRecords> aside;
    // decodeBatchInto writes 16 lines whatever the room, which near the end of a chunk would run
    // past its lines; there they go aside and the intact ones that fit are copied over.
    const bool inPlace = room >= kBatchRecords;
    char* lines = inPlace ? chunk.chars[i].data() : aside[0].data();
    const std::size_t count = std::min(room, kBatchRecords);
    BatchHeads heads;
    // Damage beyond the room is cut off here, so it does not count against this chunk; those
    // records are decoded again with the next one.
    const std::size_t intact = std::min(decodeBatchInto(bytes, lines, heads), count);
    if (!inPlace) std::memcpy(chunk.chars[i].data(), lines, intact * kRecordLineChars);
    const std::size_t end = runEnd(lines, heads, intact);
    BatchEnd batch;
    batch.ended = end < intact;
    // Damage behind the end of the run is not reported, because a reader going record by record
    // would not have reached it.
    batch.damaged = !batch.ended && intact < count;
    batch.taken = batch.ended ? end + 1 : intact;
    if (batch.taken > 0) markKept(chunk, i, batch.taken);
    reads_ += batch.taken;
    // Replaces any earlier ahead range, whose lines are then decoded again if asked for. Where the
    // run did not end, taken equals intact and the new range is empty.
    aheadFirst_ = chunkFirst + i + batch.taken;
    aheadEnd_ = chunkFirst + i + intact;
    return batch;
}

std::array<RecordCache::RecordLine, RecordCache::kChunkRecords>& RecordCache::scratchRun() {
    if (!scratchRun_) scratchRun_ = std::make_unique_for_overwrite<std::array<RecordLine, kChunkRecords>>();
    return *scratchRun_;
}

// recordChars calls this after finding the line not kept. An existing chunk implies a record below
// kMostKeptRecords, since that limit is a multiple of the chunk size and chunkFor is called for
// records below it, so the short way needs no test of its own.
const char* RecordCache::decodeToKeep(const DataFile& file, std::uint32_t offset) {
    // Mostly a whole record whose chunk of kept lines is made, in the window
    // read last: decoded straight into its place.
    const std::size_t chunkIndex = offset / kRecordBytes / kChunkRecords;
    if (offset % kRecordBytes == 0 && chunkIndex < keptChunks_.size() && keptChunks_[chunkIndex]) {
        KeptChunk& chunk = *keptChunks_[chunkIndex];
        const std::size_t i = offset / kRecordBytes % kChunkRecords;
        // Tried before bytesAt, as a line decoded ahead is already in its place and needs no
        // window.
        if (takeAhead(chunk, offset / kRecordBytes)) return chunk.chars[i].data();
        if (const unsigned char* record = bytesAt(file, offset, kRecordBytes)) {
            decodeChecked(record, offset, chunk.chars[i].data());
            markKept(chunk, i);
            return chunk.chars[i].data();
        }
    }
    // Also serves offsets that are not a multiple of 20 and records that no window holds whole.
    return decodeAndKeep(file, offset, Recall::yes);
}

const char* RecordCache::decodeAndKeep(const DataFile& file, std::uint32_t offset, Recall recall) {
    Record copy;
    const unsigned char* record =
        offset <= DataFile::kReadableEnd - kRecordBytes ? bytesAt(file, offset, kRecordBytes) : nullptr;
    if (!record) {
        // A record off the 20-byte grid can lie across two windows: at offset 65510 it would end
        // at 65530, past the window's 65520 bytes, and readAt then goes to the file. Fewer than 20
        // bytes means the file ends first.
        if (readAt(file, offset, copy.data(), copy.size()) < kRecordBytes) return nullptr;
        record = copy.data();
    }
    const std::size_t number = offset / kRecordBytes;
    char* slot = scratch_[0].data();
    KeptChunk* chunk = nullptr;
    // An offset off the grid must not be kept: 30 divides down to record 1, and its characters
    // would take the place of those at offset 20.
    if (recall == Recall::yes && offset % kRecordBytes == 0 && number < kMostKeptRecords) {
        chunk = &chunkFor(number);
        slot = chunk->chars[number % kChunkRecords].data();
    }
    decodeChecked(record, offset, slot);
    if (chunk) markKept(*chunk, number % kChunkRecords);
    return slot;
}

// On false, offset has moved to the first record not kept, from where charsUntil goes on with the
// file's bytes. The outer loop steps into the next chunk when one has been passed whole.
bool RecordCache::passKept(std::uint32_t& offset, RunStops stops, const char*& chars) const {
    while (offset % kRecordBytes == 0) {
        const std::size_t number = offset / kRecordBytes;
        const std::size_t chunkIndex = number / kChunkRecords;
        if (chunkIndex >= keptChunks_.size() || !keptChunks_[chunkIndex]) return false;
        const KeptChunk& chunk = *keptChunks_[chunkIndex];
        for (std::size_t i = number % kChunkRecords; i < kChunkRecords; ++i, offset += kRecordBytes) {
            if (!chunk.isKept(i)) return false;
            if (stops.endsAt(std::string_view(chunk.chars[i].data(), 2))) {
                chars = chunk.chars[i].data();
                return true;
            }
        }
    }
    return false;
}

std::uint32_t RecordCache::charsUntil(const DataFile& file, std::uint32_t offset, RunStops stops, const char*& chars,
                                      Recall recall) {
    const auto endsAt = [stops](const char* line) { return stops.endsAt(std::string_view(line, 2)); };
    for (;;) {
        // Kept lines are gone through without the file's bytes, so that a
        // window is read again only for a record that is not kept.
        if (recall == Recall::yes && passKept(offset, stops, chars)) return offset;
        const std::size_t number = offset / kRecordBytes;
        // Records beyond kMostKeptRecords have no chunk to go into, so with Recall::yes they take
        // the way of one record at a time below.
        const bool whole = offset % kRecordBytes == 0 && offset <= DataFile::kReadableEnd - kRecordBytes &&
                           (recall == Recall::no || number < kMostKeptRecords);
        const std::size_t available = whole ? bytesAvailableAt(file, offset) / kRecordBytes : 0;
        if (available == 0) {
            // Where no window holds whole records: one record at a time.
            chars = recall == Recall::yes ? recordChars(file, offset) : decodeAndKeep(file, offset, Recall::no);
            if (!chars || endsAt(chars)) return offset;
            offset += kRecordBytes;
            continue;
        }
        // bytesAvailableAt has just found this window with at least one whole record in it, so
        // windowFor returns it again and not null.
        const unsigned char* bytes = windowFor(file, offset)->bytes.get() + offset % kWindowBytes;
        if (recall == Recall::no) {
            // A batch's lines are passed in the scratch lines.
            std::size_t k = 0;
            while (available - k >= kBatchRecords) {
                BatchHeads heads;
                const std::size_t intact = decodeBatchInto(bytes, scratch_[0].data(), heads);
                // With intact at 5 and a stop line at 3, end is 3 and that line is returned. With
                // the stop line at 9, end is 5, equal to intact, so the damaged record comes first
                // and is thrown.
                const std::size_t end = std::min(firstStopLine(heads, stops.first, stops.orFirst), intact);
                if (end < kBatchRecords) {
                    // The line that ends the run, or the damaged record before it.
                    reads_ += end + 1;
                    offset += static_cast<std::uint32_t>(end * kRecordBytes);
                    if (end == intact) throwDamagedRecord(bytes + end * kRecordBytes, offset);
                    chars = scratch_[end].data();
                    return offset;
                }
                reads_ += kBatchRecords;
                k += kBatchRecords;
                offset += kBatchRecords * kRecordBytes;
                bytes += kBatchRecords * kRecordBytes;
            }
            // Fewer than 16 records are left, and a batch would read past the window's bytes. A
            // full window of 3276 records gives 204 batches and 12 records here.
            for (; k < available; ++k, offset += kRecordBytes, bytes += kRecordBytes) {
                ++reads_;
                decodeChecked(bytes, offset, scratch_[0].data());
                if (endsAt(scratch_[0].data())) {
                    chars = scratch_[0].data();
                    return offset;
                }
            }
            continue;
        }
        // The records both the window and one chunk of kept lines hold.
        const std::size_t inChunk = number % kChunkRecords;
        const std::size_t chunkFirst = number - inChunk;
        const std::size_t run = std::min(available, kChunkRecords - inChunk);
        KeptChunk& chunk = chunkFor(number);
        for (std::size_t k = 0; k < run;) {
            const std::size_t i = inChunk + k;
            char* slot = chunk.chars[i].data();
            // Neither kept nor decoded ahead: decoded now.
            if (!chunk.isKept(i) && !takeAhead(chunk, chunkFirst + i)) {
                const std::size_t batchRoom = std::min(kBatchRecords, run - k);
                // The bytes must hold a whole batch even near the chunk's end, while the marks are
                // looked at just for the records that fit in the chunk. One kept line among them
                // is enough to decode singly, so that it is not overwritten.
                if (available - k >= kBatchRecords && keptMarks(chunk, i, batchRoom) == 0) {
                    const BatchEnd batch = keepBatch(chunk, chunkFirst, i, run - k, bytes, runStopsEnd(stops));
                    if (batch.ended) {
                        // The line that ends the run is the last one taken, so the offset moves by
                        // one record less.
                        offset += static_cast<std::uint32_t>((batch.taken - 1) * kRecordBytes);
                        chars = chunk.chars[i + batch.taken - 1].data();
                        return offset;
                    }
                    k += batch.taken;
                    offset += static_cast<std::uint32_t>(batch.taken * kRecordBytes);
                    bytes += batch.taken * kRecordBytes;
                    // offset and bytes have moved past the good lines and now stand at the damaged
                    // record, which is counted as read just as the single way counts it.
                    if (batch.damaged) {
                        ++reads_;
                        throwDamagedRecord(bytes, offset);
                    }
                    continue;
                }
                ++reads_;
                decodeChecked(bytes, offset, slot);
                markKept(chunk, i);
            }
            if (endsAt(slot)) {
                chars = slot;
                return offset;
            }
            ++k;
            offset += kRecordBytes;
            bytes += kRecordBytes;
        }
    }
}

RecordCache::KeptRun RecordCache::decodeRunAt(const DataFile& file, std::uint32_t offset, const RunLines& runLines,
                                              Recall recall) {
    if (offset % kRecordBytes != 0 || offset > DataFile::kReadableEnd - kRecordBytes) return {};
    const Window* window = windowFor(file, offset);
    const std::uint32_t inWindow = offset % kWindowBytes;
    // Rounds down to whole records; a partial one at the end of the file is left to recordChars,
    // which gives null for it.
    const std::size_t available = window && inWindow < window->size ? (window->size - inWindow) / kRecordBytes : 0;
    if (available == 0) return {};
    const unsigned char* bytes = window->bytes.get() + inWindow;
    const std::size_t number = offset / kRecordBytes;
    if (recall == Recall::yes && number < kMostKeptRecords) return decodeKeptRun(bytes, number, available, runLines);
    return decodeScratchRun(bytes, offset, available, runLines);
}

// The lines returned lie in the chunk itself and are all kept, whether from before, from ahead or
// decoded now. The run stops at the chunk's end: from place 250 it holds at most 6 lines, and the
// caller asks again for the rest.
RecordCache::KeptRun RecordCache::decodeKeptRun(const unsigned char* bytes, std::size_t number, std::size_t available,
                                                const RunLines& runLines) {
    const std::size_t inChunk = number % kChunkRecords;
    const std::size_t chunkFirst = number - inChunk;
    const std::size_t most = std::min(available, kChunkRecords - inChunk);
    KeptChunk& chunk = chunkFor(number);
    std::size_t n = 0;
    while (n < most) {
        const std::size_t i = inChunk + n;
        char* slot = chunk.chars[i].data();
        // Neither kept nor decoded ahead: decoded now.
        if (!chunk.isKept(i) && !takeAhead(chunk, chunkFirst + i)) {
            const std::size_t batchRoom = std::min(kBatchRecords, most - n);
            if (available - n >= kBatchRecords && keptMarks(chunk, i, batchRoom) == 0) {
                // A damaged record is left to be read on its own.
                const BatchEnd batch = keepBatch(chunk, chunkFirst, i, most - n, bytes, runLinesEnd(runLines));
                n += batch.taken;
                if (batch.ended || batch.damaged) break;
                bytes += batch.taken * kRecordBytes;
                continue;
            }
            // The slot now holds a damaged record's characters but stays unmarked and uncounted;
            // recordChars will decode it again and throw.
            if (decodeCharsInto(bytes, slot) != bytes[19]) break;
            ++reads_;
            markKept(chunk, i);
        }
        ++n;
        bytes += kRecordBytes;
        if (runLines.endsWith(slot)) break;
    }
    return {&chunk.chars[inChunk], n};
}

// Lines are written one behind the other from the start of the scratch run, whatever the record
// number. A batch is used while 16 places are left, so that it stays within the 256 lines.
RecordCache::KeptRun RecordCache::decodeScratchRun(const unsigned char* bytes, std::uint32_t offset,
                                                   std::size_t available, const RunLines& runLines) {
    auto& lines = scratchRun();
    const std::size_t most = std::min(available, kChunkRecords);
    const std::size_t first = offset / kRecordBytes;
    std::size_t n = 0;
    // A kept line is taken where it is kept, as recordChars takes it.
    while (n < most) {
        char* slot = lines[n].data();
        if (most - n >= kBatchRecords && !keepsAny(first + n, kBatchRecords)) {
            BatchHeads heads;
            const std::size_t intact = decodeBatchInto(bytes, slot, heads);
            const std::size_t end = runLinesEnd(runLines)(slot, heads, intact);
            const std::size_t taken = end < intact ? end + 1 : intact;
            reads_ += taken;
            n += taken;
            // Both tests are needed: a run that ends on the batch's last line has taken all 16,
            // and would go on if the count alone were looked at.
            if (taken < kBatchRecords || end < intact) break;
            bytes += kBatchRecords * kRecordBytes;
            continue;
        }
        if (keptChars(offset + static_cast<std::uint32_t>(n * kRecordBytes))) break;
        if (decodeCharsInto(bytes, slot) != bytes[19]) break;
        ++reads_;
        ++n;
        bytes += kRecordBytes;
        if (runLines.endsWith(slot)) break;
    }
    return {lines.data(), n};
}

RecordCache::KeptRun RecordCache::keptRunAt(std::uint32_t offset) const {
    const std::size_t record = offset / kRecordBytes;
    const std::size_t chunkIndex = record / kChunkRecords;
    if (offset % kRecordBytes != 0 || chunkIndex >= keptChunks_.size() || !keptChunks_[chunkIndex]) return {};
    const KeptChunk& chunk = *keptChunks_[chunkIndex];
    const std::size_t first = record % kChunkRecords;
    // The kept records from first on: the run of set bits in the marks.
    std::size_t end = first;
    while (end < kChunkRecords) {
        const std::size_t bit = end % 64;
        // The shift brings zeros in at the top, so the count cannot pass the word's end. With
        // records 60 to 66 kept and first at 60, the first word gives 4, which reaches its end,
        // and the next gives 3, for a run of 7.
        const auto ones = static_cast<std::size_t>(std::countr_one(chunk.kept[end / 64] >> bit));  // up to 64 - bit
        end += ones;
        if (ones < 64 - bit) break;
    }
    return {&chunk.chars[first], end - first};
}

// Rounds up to the first record that begins at or after offset: 30 gives record 2, and record 1,
// which begins before it, stays. Chunks wholly behind that point are freed, so pointers to their
// lines must not be used afterwards.
void RecordCache::forgetCharsFrom(std::uint32_t offset) {
    // Left standing, the range could have takeAhead mark lines in a newly made chunk where nothing
    // has been decoded.
    aheadFirst_ = aheadEnd_ = 0;
    const std::size_t first = (offset + kRecordBytes - 1) / kRecordBytes;
    for (std::size_t c = first / kChunkRecords; c < keptChunks_.size(); ++c) {
        if (!keptChunks_[c]) continue;
        if (c * kChunkRecords >= first) {
            keptChunks_[c].reset();
            continue;
        }
        for (std::size_t i = first % kChunkRecords; i < kChunkRecords; ++i)
            keptChunks_[c]->kept[i / 64] &= ~(std::uint64_t{1} << (i % 64));
    }
}

// Reuses the window used longest ago when none holds the offset, so a pointer into a window's
// bytes holds until that window is read anew. Gives null when the file is closed or has nothing at
// that window's start.
const RecordCache::Window* RecordCache::windowFor(const DataFile& file, std::uint32_t offset) {
    const std::uint32_t start = offset - offset % kWindowBytes;
    for (Window& window : windows_) {
        if (window.size > 0 && window.start == start) {
            window.lastUse = ++uses_;
            lastWindow_ = &window;
            return &window;
        }
    }
    if (!file.isOpen()) return nullptr;
    // The stamp comes before the first read, so that a write between the two shows as a difference
    // at the next look.
    if (std::all_of(windows_.begin(), windows_.end(), [](const Window& w) { return w.size == 0; })) stamp(file);
    Window& window = *std::min_element(windows_.begin(), windows_.end(),
                                       [](const Window& a, const Window& b) { return a.lastUse < b.lastUse; });
    if (!window.bytes) window.bytes = std::make_unique_for_overwrite<unsigned char[]>(kWindowBytes);
    window.start = start;
    window.size = static_cast<std::uint32_t>(file.readAt(start, window.bytes.get(), kWindowBytes));
    window.lastUse = ++uses_;
    lastWindow_ = &window;
    return window.size > 0 ? &window : nullptr;
}

void RecordCache::stamp(const DataFile& file) {
    FileStamp now;
    // The earlier stamp, if there is one, stays in place when the file cannot be looked at.
    if (!file.stampNow(now)) return;
    // Read again after a stamp too young to trust: a file that is no longer
    // the one stamped has changed under what was derived from it.
    if (stamped_ && !sameStamp(now, readStamp_)) changedUnseen_ = true;
    readStamp_ = now;
    stampedAt_ = std::chrono::system_clock::now();
    stamped_ = true;
}

std::size_t RecordCache::readAt(const DataFile& file, std::uint32_t offset, unsigned char* buffer, std::size_t n) {
    if (!file.isOpen()) return 0;
    ++reads_;
    const std::uint32_t inWindow = offset % kWindowBytes;
    // A read across a window's end is not one of a record; it goes to the file.
    if (inWindow + n > kWindowBytes) return file.readAt(offset, buffer, n);
    const Window* window = windowFor(file, offset);
    if (!window || inWindow >= window->size) return 0;
    // Near the end of the file the window is shorter than kWindowBytes, so fewer than n bytes may
    // be copied and the caller must look at the count.
    const std::size_t got = std::min<std::size_t>(n, window->size - inWindow);
    std::memcpy(buffer, window->bytes.get() + inWindow, got);
    return got;
}

}  // namespace dovudir
