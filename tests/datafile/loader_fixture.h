#pragma once
// Small data files for the loader tests (header only: the test build takes
// every *_test.cpp), written from lines: a frame section
// and value blocks, each line coded as the program reads it.

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "console/scripted_console.h"
#include "datafile/printing_loader.h"
#include "datafile/record_codec.h"
#include "datafile/record_reader.h"
#include "datafile/value_pass.h"
#include "state/program_state.h"
#include "support/temp_dir.h"
#include "text/text_helpers.h"

namespace dovudir::testing {

struct FixtureBlock {
    Text value;
    std::vector<Text> lines;  // 24-column lines, shorter ones padded
};


// A position line laid out in its columns: code 1-5, combine mark 6,
// orientation 7, mark 8, OM 11-14, OF 19-24.
inline Text positionLine(std::string_view code, char combine, char orientation, char mark, std::string_view om,
                  std::string_view of) {
    return padRight(code, 5) + combine + orientation + mark + "  " + padRight(om, 4) + "    " + padRight(of, 6);
}

// Writes records to a file; lines are coded at their own offsets.
inline void writeLoaderDataFile(const std::filesystem::path& path, const std::vector<Text>& frameLines,
                   const std::vector<FixtureBlock>& blocks) {
    std::vector<Record> records;
    auto addLine = [&](const Text& line) {
        auto offset = static_cast<std::uint32_t>(records.size() * kRecordSize);
        auto record = encodeLine(line, startKeyFor(offset));
        if (!record) {
            ADD_FAILURE() << "line cannot be coded: '" << cp865ToUtf8(line) << "'";
            record = encodeLine("", startKeyFor(offset));
        }
        records.push_back(*record);
    };
    for (const Text& line : frameLines) addLine(line);
    for (const FixtureBlock& block : blocks) {
        records.push_back(encodeHeader(block.value));
        for (const Text& line : block.lines) addLine(line);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const Record& r : records) out.write(reinterpret_cast<const char*>(r.data()), static_cast<std::streamsize>(r.size()));
}

class LoaderFixture {
public:
    LoaderFixture(const std::vector<Text>& frameLines, const std::vector<FixtureBlock>& blocks);
    LoaderFixture(const LoaderFixture&) = delete;
    LoaderFixture& operator=(const LoaderFixture&) = delete;

    ProgramState& state() { return *state_; }
    ScriptedConsole& console() { return console_; }
    const std::filesystem::path& path() const { return path_; }

    // Locates the value's block and starts a pass over it.
    void startPass(std::string_view value, int skipTarget = 0);
    // Loads the next printing with events; its number.
    int next(const LoaderEvents* events = nullptr);
    // The byte offset of a frame-section line, counted from 0.
    static std::uint32_t frameLineOffset(int line) { return static_cast<std::uint32_t>(line) * 20; }

private:
    TempDir dir_;
    std::filesystem::path path_;
    ScriptedConsole console_;
    std::unique_ptr<ProgramState> state_;
};

inline LoaderFixture::LoaderFixture(const std::vector<Text>& frameLines, const std::vector<FixtureBlock>& blocks)
    : state_(std::make_unique<ProgramState>(console_, dir_.path())) {
    path_ = state_->dataFilePath();
    writeLoaderDataFile(path_, frameLines, blocks);
    state_->dataFile.open(path_, DataFile::Mode::readOnly);
}

inline void LoaderFixture::startPass(std::string_view value, int skipTarget) {
    if (!startValuePass(*state_, value, skipTarget)) ADD_FAILURE() << "no block for " << cp865ToUtf8(value);
}

inline int LoaderFixture::next(const LoaderEvents* events) {
    loadNextPrinting(*state_, events);
    return state_->loader.printingNumber;
}

}  // namespace dovudir::testing
