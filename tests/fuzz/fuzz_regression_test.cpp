// Replays every kept fuzz finding through the entry point that found it, so that the ordinary test run
// (any compiler, no libFuzzer) keeps each one mended.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "fuzz/entries/fuzz_entries.h"

namespace dovudir::test {
namespace {

struct Target {
    const char* name;
    void (*entry)(std::string_view);
};

const Target kTargets[] = {
    {"data_file", fuzzDataFile},
    {"settings_file", fuzzSettingsFile},
    {"key_decoder", fuzzKeyDecoder},
    {"key_stream", fuzzKeyStream},
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

std::vector<std::filesystem::path> keptInputs(const char* target) {
    const std::filesystem::path folder = std::filesystem::path(DOVUDIR_SOURCE_DIR) / "tests/fuzz/regressions" / target;
    std::vector<std::filesystem::path> inputs;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() != "README") inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, KeptInputsRunThrough) {
    for (const auto& input : keptInputs(GetParam().name)) {
        SCOPED_TRACE(input.filename().string());
        std::ifstream in(input, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        GetParam().entry(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(kTargets),
                         [](const auto& target) { return std::string(target.param.name); });

}  // namespace
}  // namespace dovudir::test
