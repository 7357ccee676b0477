#pragma once
// The printing loader: turns a value's block of the data file into the
// position tables of one printing per call.

#include <functional>
#include <string_view>

#include "datafile/loader_parts.h"

namespace dovudir {

// currentLine holds this once the block's end mark has been read; it reads
// as a printing header with the label "9999".
inline constexpr std::string_view kEndOfBlockState = "T9999";
// printingNumber once the block has ended.
inline constexpr int kEndOfBlockNumber = 9999;

// What a caller wants to hear about while loading.
struct LoaderEvents {
    // A frame-setting line named a setting the frame section does not hold.
    std::function<void(std::string_view setting)> frameSetMissing;
    // A printing header was read while loader.searching is set; its label is
    // in loader.printingLabel.
    std::function<void()> printingHeaderRead;
};

// Applies the next printing of the block to the tables and returns with its
// number and label in the loader state; printingNumber is 9999 once the
// block has ended. A pass starts with startValuePass (datafile/value_pass.h);
// value is the one the pass reads, whose own rules the loader applies.
void loadNextPrinting(const LoaderParts& parts, std::string_view value, const LoaderEvents* events = nullptr);

}  // namespace dovudir
