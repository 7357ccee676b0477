#pragma once
// The yardstick the timed runs are divided by: a plain decode of the data
// file's records, written from the file's definition and calling nothing of
// the program, so that tidying the program's own decoder moves no ratio.

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace dovudir::bench {

// Records of the file, by number: [first, first + count).
struct RecordSpan {
    std::size_t first = 0;
    std::size_t count = 0;
};

// The records a full-range search of the value decodes: the frame section,
// from the first record to its end mark, and the value's block, from behind
// its header to its end mark.
struct FileSpans {
    RecordSpan frameSection;
    RecordSpan block;
};
FileSpans fullRangeSpans(const std::filesystem::path& file, std::string_view value);

class ScalarDecode {
public:
    ScalarDecode(const std::filesystem::path& file, std::vector<RecordSpan> spans);
    ScalarDecode(const ScalarDecode&) = delete;
    ScalarDecode& operator=(const ScalarDecode&) = delete;
    ~ScalarDecode();

    // Reads the file up to the last record of the spans in one read, then
    // decodes and checks every record of them; returns how many are damaged.
    std::size_t run();
    std::size_t records() const;

private:
    int fd_ = -1;
    std::vector<RecordSpan> spans_;
    std::vector<unsigned char> bytes_;
};

}  // namespace dovudir::bench
