#pragma once
// The frame reader's memo of its skips to a setting: where a skip that began
// at an offset met the first line it had to look at, so that the lines
// between are passed in one step the next time round, and what the skip to
// a setting asks of that line. The places hold while the file is the one
// they were found in; whoever drops what was read of it drops these with it.

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace dovudir {

// Where a skip ended, and whether at a header, with its setting's number.
struct SkipEnd {
    std::uint32_t end = 0;
    bool atHeader = false;
    double settingNumber = 0;
};

struct FrameSkips {
    std::unordered_map<std::uint32_t, SkipEnd> ends;  // by the offset the skip began at

    // Where a skip from offset ends, offset itself when none is known.
    std::uint32_t endFrom(std::uint32_t offset) const {
        const SkipEnd* known = knownEnd(offset);
        return known ? known->end : offset;
    }
    const SkipEnd* knownEnd(std::uint32_t offset) const {
        if (ends.empty()) return nullptr;
        const auto at = ends.find(offset);
        return at == ends.end() ? nullptr : &at->second;
    }
    void remember(std::uint32_t offset, SkipEnd end) { ends[offset] = end; }
    // Drops the skips that reach offset or beyond: those into lines let go.
    void forgetFrom(std::uint32_t offset) {
        std::erase_if(ends, [offset](const auto& skip) { return skip.second.end >= offset; });
    }
    void forget() { ends.clear(); }
};

}  // namespace dovudir
