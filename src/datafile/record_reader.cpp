#include "datafile/record_reader.h"


#include "datafile/record_codec.h"
#include "state/program_state.h"
#include "text/text_helpers.h"

namespace dovudir {

namespace {
const Text kEndOfFileLine = padRight("^F", kLineWidth);
}

void readRecordInto(ProgramState& state, std::uint32_t offset, Text& line, Recall recall) {
    if (recall == Recall::yes) {
        if (const char* known = state.dataFile.knownLine(offset)) {
            line.assign(known, kLineWidth);
            return;
        }
    }
    Record copy{};
    const unsigned char* record = state.dataFile.bytesAt(offset, kRecordSize);
    if (!record) {
        if (state.dataFile.readAt(offset, copy.data(), copy.size()) < kRecordSize) {
            state.ioErrorFlag = 1;
            line = kEndOfFileLine;
            return;
        }
        record = copy.data();
    }
    const int sum = decodeLineInto(record, line);
    if (sum != record[19]) throw DamagedRecord{offset, sum, record[19]};
    if (recall == Recall::yes) state.dataFile.rememberLine(offset, line);
}

Text readRecord(ProgramState& state, std::uint32_t offset) {
    Text line;
    readRecordInto(state, offset, line);
    return line;
}

std::optional<std::uint32_t> locateValueBlock(ProgramState& state, std::string_view value) {
    Record copy{};
    for (std::uint32_t offset = 0;; offset += kRecordSize) {
        const unsigned char* record = state.dataFile.bytesAt(offset, kRecordSize);
        if (!record) {
            if (state.dataFile.readAt(offset, copy.data(), copy.size()) < kRecordSize) {
                state.ioErrorFlag = 1;
                return std::nullopt;
            }
            record = copy.data();
        }
        std::size_t n = record[1];
        if (record[0] == kHeaderMark && n == value.size() && n <= kRecordChars &&
            std::string_view(reinterpret_cast<const char*>(record + 2), n) == value)
            return offset + static_cast<std::uint32_t>(kRecordSize);
    }
}

}  // namespace dovudir
