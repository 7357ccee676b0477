#pragma once
// Small data files for the loader tests (header only: the test build takes
// every *_test.cpp), written from lines: a frame section and value blocks,
// each line as the loader reads it.

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <gtest/gtest.h>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "support/scripted_console.h"
#include "datafile/printing_loader.h"
#include "datafile/record_reader.h"
#include "datafile/value_pass.h"
#include "datatool/position_line.h"
#include "datatool/source_format.h"
#include "state/program_state.h"
#include "support/data_fixture.h"
#include "support/temp_dir.h"
#include "text/text_helpers.h"

namespace dovudir::test {

struct FixtureBlock {
    Text value;
    std::vector<Text> lines;  // 24-column lines, shorter ones padded
};


using ::dovudir::positionLine;

// Writes the lines as a data file, through the source text and its compiler
// as every test data file is written. The file is rewritten in place, so a
// data file the program holds open sees the new contents.
inline void writeLoaderDataFile(const std::filesystem::path& path, const std::vector<Text>& frameLines,
                                const std::vector<FixtureBlock>& blocks) {
    std::string source;
    for (const Text& line : frameLines) source += sourceLine(line) + "\n";
    for (const FixtureBlock& block : blocks) {
        source += sourceHeader(block.value) + "\n";
        for (const Text& line : block.lines) source += sourceLine(line) + "\n";
    }
    const Bytes bytes = compiled(source);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

class LoaderFixture {
public:
    LoaderFixture(const std::vector<Text>& frameLines, const std::vector<FixtureBlock>& blocks);
    LoaderFixture(const LoaderFixture&) = delete;
    LoaderFixture& operator=(const LoaderFixture&) = delete;

    ProgramState& state() { return *state_; }
    LoaderParts parts() { return state_->loaderParts(); }
    ScriptedConsole& console() { return console_; }
    const std::filesystem::path& path() const { return path_; }

    // Locates the value's block and starts a pass over it; the value is the
    // form's too, as the search and the viewer have it.
    void startPass(std::string_view value, int skipTarget = 0);
    // The same for a value the file may not hold; whether it holds it.
    bool startPassFound(std::string_view value, int skipTarget = 0) {
        value_ = Text(value);
        state_->form.value = value_;
        return startValuePass(parts(), value, skipTarget);
    }
    // Loads the next printing of the value the pass was started for, with
    // events; its number.
    int next(const LoaderEvents* events = nullptr);
    // The byte offset of a frame-section line, counted from 0.
    static std::uint32_t frameLineOffset(int line) { return static_cast<std::uint32_t>(line) * 20; }
    // Damages the record at offset: its check byte no longer matches.
    void damageRecordAt(std::uint32_t offset) {
        std::fstream file(path_, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(offset + 19);
        const char stored = static_cast<char>(file.get());
        file.seekp(offset + 19);
        file.put(static_cast<char>(stored ^ 1));
    }

private:
    TempDir dir_;
    std::filesystem::path path_;
    ScriptedConsole console_;
    std::unique_ptr<ProgramState> state_;
    Text value_;
};

inline LoaderFixture::LoaderFixture(const std::vector<Text>& frameLines, const std::vector<FixtureBlock>& blocks)
    : state_(std::make_unique<ProgramState>(dir_.path())) {
    path_ = state_->dataFilePath();
    writeLoaderDataFile(path_, frameLines, blocks);
    state_->dataFile.open(path_, DataFile::Mode::readOnly);
}

inline void LoaderFixture::startPass(std::string_view value, int skipTarget) {
    if (!startPassFound(value, skipTarget)) ADD_FAILURE() << "no block for " << cp865ToUtf8(value);
}

inline int LoaderFixture::next(const LoaderEvents* events) {
    loadNextPrinting(parts(), value_, events);
    return state_->loader.printingNumber;
}

}  // namespace dovudir::test
