#pragma once
// Small data files for the loader tests, written from lines: a frame section
// and value blocks, each line coded as the program reads it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "console/scripted_console.h"
#include "shell/program_state.h"

namespace dovudir::testing {

struct FixtureBlock {
    Text value;
    std::vector<Text> lines;  // 24-column lines, shorter ones padded
};

// A position line laid out in its columns: code 1-5, combine mark 6,
// orientation 7, mark 8, OM 11-14, OF 19-24.
Text positionLine(std::string_view code, char combine, char orientation, char mark, std::string_view om,
                  std::string_view of);

class LoaderFixture {
public:
    LoaderFixture(const std::vector<Text>& frameLines, const std::vector<FixtureBlock>& blocks);
    ~LoaderFixture();
    LoaderFixture(const LoaderFixture&) = delete;
    LoaderFixture& operator=(const LoaderFixture&) = delete;

    ProgramState& state() { return *state_; }
    ScriptedConsole& console() { return console_; }
    const std::filesystem::path& path() const { return path_; }

    // Locates the value's block and starts a pass over it.
    void startPass(std::string_view value, int skipTarget = 0);
    // Loads the next printing; its number.
    int next();
    // The byte offset of a frame-section line, counted from 0.
    static std::uint32_t frameLineOffset(int line) { return static_cast<std::uint32_t>(line) * 20; }

private:
    std::filesystem::path dir_;
    std::filesystem::path path_;
    ScriptedConsole console_;
    std::unique_ptr<ProgramState> state_;
};

// Writes records to a file; lines are coded at their own offsets.
void writeDataFile(const std::filesystem::path& path, const std::vector<Text>& frameLines,
                   const std::vector<FixtureBlock>& blocks);

}  // namespace dovudir::testing
