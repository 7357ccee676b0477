#include "datafile/record_reader.h"

#include <limits>

#include "datafile/record_codec.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {
const Text kEndOfFileLine = padRight("^F", kLineWidth);

// Read positions are kept in 32 bits. Past the last record whose end they
// can still name, the file counts as ended, so that no pass wraps round to
// offset 0 and reads a file of more than 4 GiB for ever.
constexpr std::uint32_t kLastRecordOffset = std::numeric_limits<std::uint32_t>::max() - kRecordSize;
}

Text readRecord(ProgramState& state, std::uint32_t offset) {
    Record record{};
    if (offset > kLastRecordOffset || state.dataFile.readAt(offset, record.data(), record.size()) < kRecordSize) {
        state.ioErrorFlag = 1;
        return kEndOfFileLine;
    }
    DecodedRecord decoded = decodeRecord(record);
    if (!decoded.intact()) throw DamagedRecord{offset, decoded.sum, decoded.stored};
    return layOutLine(decoded.chars);
}

std::optional<std::uint32_t> locateValueBlock(ProgramState& state, std::string_view value) {
    Record record{};
    for (std::uint32_t offset = 0;; offset += kRecordSize) {
        if (offset > kLastRecordOffset || state.dataFile.readAt(offset, record.data(), record.size()) < kRecordSize) {
            state.ioErrorFlag = 1;
            return std::nullopt;
        }
        std::size_t n = record[1];
        if (record[0] == kHeaderMark && n == value.size() && n <= kRecordChars &&
            std::string_view(reinterpret_cast<const char*>(record.data() + 2), n) == value)
            return offset + static_cast<std::uint32_t>(kRecordSize);
    }
}

}  // namespace dovudir
