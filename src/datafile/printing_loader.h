#pragma once
// The printing loader: turns a value's block of the data file into the
// position tables of one printing per call.

#include <functional>
#include <string_view>

namespace dovudir {

struct ProgramState;

// What a caller that checks a data file wants to hear about while loading.
struct LoaderEvents {
    // A frame-setting line named a setting the frame section does not hold.
    std::function<void(std::string_view setting)> frameSetMissing;
};

// Starts a new pass over the value block at loader.blockStart; printings
// numbered below skipTarget are passed over quickly.
void resetLoaderPass(ProgramState& state, int skipTarget);

// Applies the next printing of the block to the tables and returns with its
// number and label in the loader state; printingNumber is 9999 once the
// block has ended.
void loadNextPrinting(ProgramState& state, const LoaderEvents* events = nullptr);

}  // namespace dovudir
