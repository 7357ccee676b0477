#include "datafile/record_codec.h"

#include <algorithm>
#include <cstring>

namespace dovudir {

namespace {

// Decodes the 18 characters of a record in order, handing each to put with
// its index; returns their check sum.
template <typename Put>
int decodeChars(const unsigned char* record, Put put) {
    unsigned key = record[0];
    unsigned sum = 0;
    for (std::size_t i = 1; i <= kRecordChars; ++i) {
        unsigned d = (record[i] - key) & 0xFF;
        unsigned c = d == kReservedCode ? kOeByte : d < kCodeOffset ? 32u : d - kCodeOffset;
        put(i - 1, static_cast<char>(c));
        key = (key + c) & 0xFF;
        sum += c;
    }
    return static_cast<int>(sum & 0xFF);
}

}  // namespace

DecodedRecord decodeRecord(const Record& record) {
    DecodedRecord out;
    out.sum = decodeChars(record.data(), [&out](std::size_t, char c) { out.chars.push_back(c); });
    out.stored = record[19];
    return out;
}

int decodeLineInto(const Record& record, Text& line) { return decodeLineInto(record.data(), line); }

int decodeLineInto(const unsigned char* record, Text& line) {
    line.resize(kLineWidth);
    return decodeLineInto(record, line.data());
}

int decodeLineInto(const unsigned char* record, char* line24) {
    // Where each of the 18 characters stands in the 24-character line.
    static constexpr std::array<std::uint8_t, kRecordChars> kColumn = {0,  1,  2,  3,  4,  5,  6,  7,  10,
                                                                       11, 12, 13, 18, 19, 20, 21, 22, 23};
    std::fill_n(line24, kLineWidth, ' ');
    return decodeChars(record, [line24](std::size_t i, char c) { line24[kColumn[i]] = c; });
}

void layOutInto(const char* chars18, Text& line) {
    // Sized once; every later line overwrites the same 24 characters.
    if (line.size() != kLineWidth) line.assign(kLineWidth, ' ');
    char* out = line.data();
    std::memcpy(out, chars18, 8);
    std::memcpy(out + 8, "  ", 2);
    std::memcpy(out + 10, chars18 + 8, 4);
    std::memcpy(out + 14, "    ", 4);
    std::memcpy(out + 18, chars18 + 12, 6);
}

DecodedLine decodeLine(const Record& record) {
    DecodedLine decoded;
    decoded.sum = decodeLineInto(record, decoded.line);
    decoded.stored = record[19];
    return decoded;
}

Text layOutLine(std::string_view chars18) {
    Text c(chars18.substr(0, kRecordChars));
    c.resize(kRecordChars, ' ');
    return c.substr(0, 8) + "  " + c.substr(8, 4) + "    " + c.substr(12, 6);
}

bool isCodable(unsigned char c) { return c + kCodeOffset <= 255; }

std::optional<Record> encodeChars(std::string_view chars18, unsigned char startKey) {
    Record r{};
    r[0] = startKey;
    unsigned key = startKey;
    unsigned sum = 0;
    for (std::size_t i = 1; i <= kRecordChars; ++i) {
        unsigned char c = i - 1 < chars18.size() ? static_cast<unsigned char>(chars18[i - 1]) : ' ';
        if (!isCodable(c)) return std::nullopt;
        unsigned d;
        if (c == kOeByte) {
            d = kReservedCode;
        } else if (c == ' ') {
            // Any code below the offset but the reserved one stands for a blank.
            d = static_cast<unsigned>((i * 7 + key) % kCodeOffset);
            if (d == kReservedCode) d = kReservedCode + 1;
        } else {
            d = c + kCodeOffset;
        }
        r[i] = static_cast<unsigned char>((d + key) & 0xFF);
        key = (key + c) & 0xFF;
        sum += c;
    }
    r[19] = static_cast<unsigned char>(sum & 0xFF);
    return r;
}

std::optional<Record> encodeLine(std::string_view line24, unsigned char startKey) {
    Text line(line24);
    if (line.size() > kLineWidth) return std::nullopt;
    line.resize(kLineWidth, ' ');
    if (line.substr(8, 2) != "  " || line.substr(14, 4) != "    ") return std::nullopt;
    return encodeChars(line.substr(0, 8) + line.substr(10, 4) + line.substr(18, 6), startKey);
}

unsigned char startKeyFor(std::uint32_t offset) {
    auto key = static_cast<unsigned char>((offset / kRecordSize * 37 + 11) & 0xFF);
    return key == kHeaderMark ? static_cast<unsigned char>(key + 1) : key;
}

Record encodeHeader(std::string_view valueName) {
    Record r{};
    r[0] = kHeaderMark;
    std::size_t n = std::min<std::size_t>(valueName.size(), kRecordChars);
    r[1] = static_cast<unsigned char>(n);
    for (std::size_t i = 0; i < n; ++i) r[2 + i] = static_cast<unsigned char>(valueName[i]);
    return r;
}

bool isHeaderRecord(const Record& record) {
    return record[0] == kHeaderMark && record[1] >= 1 && record[1] <= kRecordChars;
}

Text headerName(const Record& record) {
    std::size_t n = std::min<std::size_t>(record[1], kRecordChars);
    return Text(reinterpret_cast<const char*>(record.data() + 2), n);
}

}  // namespace dovudir
