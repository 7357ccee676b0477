#pragma once
// The data the benchmarks run on: the demonstration data file, the records
// of its largest block, and files that hold that block several times over.

#include <filesystem>
#include <vector>

#include "datafile/record_codec.h"
#include "support/temp_dir.h"

namespace dovudir::bench {

inline constexpr std::string_view kLargestValue = "4ø"_cp;

const std::filesystem::path& demoDataFile();
const std::filesystem::path& programPath();
const std::filesystem::path& dataToolPath();

// The text records of a value's block, from its first record to its end
// mark, as they stand in the file.
std::vector<Record> blockRecords(const std::filesystem::path& dataFile, std::string_view value);

// A data file holding the demonstration frame section and the block of
// value with its records repeated `times` times before one end mark.
void writeRepeatedBlockFile(const std::filesystem::path& out, std::string_view value, int times);

}  // namespace dovudir::bench
