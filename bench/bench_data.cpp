/*
 * Cuts sections out of a data file of fixed-size records by their marks: a value's block starts
 * after its header record and runs to the next end mark. The repeated-block file is built from the
 * demonstration data in a fixed order: frame section, new header, the copies, one end mark. Each
 * call reads its source file afresh, and a missing section ends in std::runtime_error.
 */
#include "bench_data.h"

#include <fstream>
#include <stdexcept>

#include "datafile/loader_lines.h"

namespace dovudir::bench {

namespace {

// A short read fails the stream, so trailing bytes that fill no whole record are dropped. A file
// that cannot be opened fails the first read and gets the same error as an empty one.
std::vector<Record> fileRecords(const std::filesystem::path& dataFile) {
    std::ifstream in(dataFile, std::ios::binary);
    std::vector<Record> records;
    Record record{};
    while (in.read(reinterpret_cast<char*>(record.data()), static_cast<std::streamsize>(record.size())))
        records.push_back(record);
    if (records.empty()) throw std::runtime_error("no data file at " + dataFile.string());
    return records;
}

bool isEndMark(const Record& record) { return beginsWithEndMark(decodeLine(record).line); }

bool isHeaderOf(const Record& record, std::string_view value) {
    return isHeaderRecord(record) && headerName(record) == value;
}

}  // namespace

const std::filesystem::path& demoDataFile() {
    static const std::filesystem::path path = std::filesystem::path(DOVUDIR_BUILD_DIR) / "demo" / "RMO-304.DAT";
    return path;
}

const std::filesystem::path& programPath() {
    static const std::filesystem::path path = std::filesystem::path(DOVUDIR_BUILD_DIR) / "dovudir";
    return path;
}

const std::filesystem::path& dataToolPath() {
    static const std::filesystem::path path = std::filesystem::path(DOVUDIR_BUILD_DIR) / "dovudir-data";
    return path;
}

std::vector<Record> blockRecords(const std::filesystem::path& dataFile, std::string_view value) {
    const std::vector<Record> all = fileRecords(dataFile);
    std::vector<Record> block;
    bool inBlock = false;
    for (const Record& record : all) {
        if (!inBlock) {
            // The header itself stays out of the result.
            inBlock = isHeaderOf(record, value);
            continue;
        }
        block.push_back(record);
        if (isEndMark(record)) return block;
    }
    // Reached without a matching header, or when no end mark follows it.
    throw std::runtime_error("no block for the value in " + dataFile.string());
}

void writeRepeatedBlockFile(const std::filesystem::path& out, std::string_view value, int times) {
    const std::vector<Record> all = fileRecords(demoDataFile());
    std::vector<Record> file;
    for (const Record& record : all) {
        file.push_back(record);
        if (isEndMark(record)) break;  // the frame section ends here
    }
    std::vector<Record> block = blockRecords(demoDataFile(), value);
    const Record endMark = block.back();
    // A mark left in would end the block after its first copy. Five records and a mark, with times
    // 3, give 15 records and one mark.
    block.pop_back();
    file.push_back(encodeHeader(value));
    for (int k = 0; k < times; ++k) file.insert(file.end(), block.begin(), block.end());
    file.push_back(endMark);
    std::ofstream stream(out, std::ios::binary);
    for (const Record& record : file)
        stream.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    if (!stream) throw std::runtime_error("cannot write " + out.string());
}

}  // namespace dovudir::bench
