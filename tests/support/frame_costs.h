#pragma once
// What the form costs the terminal, measured on the demonstration data
// through the real renderer: the tests hold these to budgets and the
// benchmarks report them.

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "console/keys.h"
#include "shell/program.h"
#include "support/rendering_console.h"
#include "support/temp_dir.h"

namespace dovudir::test {

struct FrameCosts {
    std::size_t fullRepaint = 0;     // the form at start-up
    std::size_t arrowKey = 0;        // Down from the value field
    std::size_t typedCharacter = 0;  // "1" typed into stamp 1's empty OF field
    std::size_t searchBytes = 0;     // every frame of a search of the first-run form
    std::size_t searchChangedCells = 0;
    std::size_t searchFrames = 0;
};

// A working directory with the demonstration data and the settings a first
// start leaves (the info screen dismissed, then Esc).
class FirstRunDirectory {
public:
    explicit FirstRunDirectory(const std::filesystem::path& dataFile) {
        std::filesystem::copy_file(dataFile, dir_ / "RMO-304.DAT");
        RenderingConsole console({" ", keys::esc});
        runDovudir(console, dir_.path());
    }
    const std::filesystem::path& path() const { return dir_.path(); }

private:
    TempDir dir_;
};

// Starts the program in dir and presses the keys; returns the cost of every
// frame, the start-up frame first.
inline std::vector<FrameCost> framesOfKeys(const std::filesystem::path& dir, const KeyScript& keys) {
    RenderingConsole console(keys);
    console.keepFrames();
    try {
        runDovudir(console, dir);
    } catch (const ScriptEnded&) {
    }
    return console.frames();
}

inline FrameCosts measureFrameCosts(const std::filesystem::path& dataFile) {
    FirstRunDirectory dir(dataFile);
    FrameCosts costs;
    const std::vector<FrameCost> arrow = framesOfKeys(dir.path(), {keys::down});
    costs.fullRepaint = arrow.front().bytes;
    costs.arrowKey = arrow.back().bytes;
    std::vector<Key> typing(6, keys::down);
    typing.push_back(keys::character('1'));
    costs.typedCharacter = framesOfKeys(dir.path(), typing).back().bytes;
    const std::vector<FrameCost> search = framesOfKeys(dir.path(), {keys::enter});
    for (std::size_t i = 1; i < search.size(); ++i) {
        costs.searchBytes += search[i].bytes;
        costs.searchChangedCells += search[i].changedCells;
    }
    costs.searchFrames = search.size() - 1;
    return costs;
}

}  // namespace dovudir::test
