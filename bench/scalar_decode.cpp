#include "scalar_decode.h"

#include <benchmark/benchmark.h>

#include <array>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

#include "datafile/record_codec.h"

namespace dovudir::bench {

namespace {

// The file's coding: a record is a start key, 18 coded characters and the
// check byte, their sum modulo 256. With the running key taken off, a code
// below kOffset is a blank, kReserved is "ø", any other is the code less kOffset.
constexpr std::size_t kRecord = 20;
constexpr std::size_t kChars = 18;
constexpr unsigned kOffset = 71;
constexpr unsigned kReserved = 29;
constexpr unsigned kOe = 155;
constexpr unsigned kBlank = 32;
constexpr unsigned char kHeader = 0x82;
// Only the program and the file must agree on them; the bench reads the file.
static_assert(kOffset == kCodeOffset && kReserved == kReservedCode);

// One character at a time. The running key is the start key plus every
// character so far, so a code d at or above kOffset leaves it at the stored
// byte less kOffset whatever it was: only a blank or "ø" adds to the key
// before it, and the check sum is the last key less the start key.
bool decodeChecked(const unsigned char* record, std::array<char, kChars>& chars) {
    const unsigned start = record[0];
    unsigned key = start;
#pragma GCC unroll 18
    for (std::size_t i = 0; i < kChars; ++i) {
        const unsigned byte = record[i + 1];
        const unsigned d = (byte - key) & 0xFFu;
        if (d == kReserved) [[unlikely]] {
            chars[i] = static_cast<char>(kOe);
            key = (key + kOe) & 0xFFu;
            continue;
        }
        chars[i] = static_cast<char>(d >= kOffset ? d - kOffset : kBlank);
        key = (d >= kOffset ? byte - kOffset : key + kBlank) & 0xFFu;
    }
    return ((key - start) & 0xFFu) == record[kChars + 1];
}

bool isEndMark(const std::array<char, kChars>& chars) {
    return chars[0] == '^' && (chars[1] == 'F' || chars[1] == 'f');
}

std::vector<unsigned char> wholeFile(const std::filesystem::path& file) {
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file));
    std::vector<unsigned char> bytes(size);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw std::runtime_error("cannot open " + file.string());
    const ssize_t n = ::pread(fd, bytes.data(), size, 0);
    ::close(fd);
    if (n != static_cast<ssize_t>(size)) throw std::runtime_error("cannot read " + file.string());
    return bytes;
}

// The text records from record `first` to its end mark, that included.
RecordSpan upToEndMark(const std::vector<unsigned char>& bytes, std::size_t first) {
    std::array<char, kChars> chars{};
    for (std::size_t k = first; (k + 1) * kRecord <= bytes.size(); ++k) {
        if (!decodeChecked(&bytes[k * kRecord], chars)) throw std::runtime_error("a damaged record in the data file");
        if (isEndMark(chars)) return {first, k + 1 - first};
    }
    throw std::runtime_error("no end mark in the data file");
}

}  // namespace

FileSpans fullRangeSpans(const std::filesystem::path& file, std::string_view value) {
    const std::vector<unsigned char> bytes = wholeFile(file);
    FileSpans spans;
    spans.frameSection = upToEndMark(bytes, 0);
    for (std::size_t k = spans.frameSection.count; (k + 1) * kRecord <= bytes.size(); ++k) {
        const unsigned char* record = &bytes[k * kRecord];
        if (record[0] != kHeader || record[1] != value.size()) continue;
        if (std::string_view(reinterpret_cast<const char*>(record + 2), value.size()) != value) continue;
        spans.block = upToEndMark(bytes, k + 1);
        return spans;
    }
    throw std::runtime_error("no block for the value in " + file.string());
}

ScalarDecode::ScalarDecode(const std::filesystem::path& file, std::vector<RecordSpan> spans)
    : spans_(std::move(spans)) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open " + file.string());
    std::size_t end = 0;
    for (const RecordSpan& span : spans_) end = std::max(end, (span.first + span.count) * kRecord);
    bytes_.resize(end);
}

ScalarDecode::~ScalarDecode() { ::close(fd_); }

std::size_t ScalarDecode::run() {
    if (::pread(fd_, bytes_.data(), bytes_.size(), 0) != static_cast<ssize_t>(bytes_.size()))
        throw std::runtime_error("the data file got shorter");
    std::size_t damaged = 0;
    std::array<char, kChars> chars{};
    for (const RecordSpan& span : spans_)
        for (std::size_t k = span.first; k < span.first + span.count; ++k) {
            damaged += !decodeChecked(&bytes_[k * kRecord], chars);
            benchmark::DoNotOptimize(chars.data());
        }
    return damaged;
}

std::size_t ScalarDecode::records() const {
    std::size_t n = 0;
    for (const RecordSpan& span : spans_) n += span.count;
    return n;
}

}  // namespace dovudir::bench
