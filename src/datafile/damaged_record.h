#pragma once
// A text record whose check byte does not match its decoded characters: the
// whole file is damaged. The reader throws it; whoever drives the reading
// decides how to say so.

#include <cstdint>

namespace dovudir {

struct DamagedRecord {
    std::uint32_t offset = 0;
    int computedSum = 0;           // of the decoded characters, modulo 256
    unsigned char storedByte = 0;  // the record's check byte
};

}  // namespace dovudir
