#include "datafile/frame_reread_table.h"

#include <algorithm>
#include <array>

#include "datafile/printing_key.h"

namespace dovudir {

namespace {

// From printing 3a of "2s" on, the frames are read afresh.
constexpr std::array kFrameRereads = {
    PrintingKey{"2s", "3a"},
};

}  // namespace

bool rereadsFrameSetAfter(std::string_view value, std::string_view printing) {
    return std::find(kFrameRereads.begin(), kFrameRereads.end(), PrintingKey{value, printing}) != kFrameRereads.end();
}

}  // namespace dovudir
