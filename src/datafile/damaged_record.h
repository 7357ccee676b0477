#pragma once
// A damaged data file: a text record whose check byte does not match its
// decoded characters, or a file that ends before the section being read
// there has its end mark (or inside a record). The whole file is damaged.
// The readers throw it; whoever drives the reading decides how to say so.

#include <cstdint>
#include <string>

#include "text/cp865.h"

namespace dovudir {

struct DamagedRecord {
    std::uint32_t offset = 0;      // the damaged record; where the file ends when it is cut short
    int computedSum = 0;           // of the decoded characters, modulo 256
    unsigned char storedByte = 0;  // the record's check byte

    // No record is damaged: the file ends at offset, inside what was read
    // there. The reader that meets the end says so; the loader that drives
    // it names the section.
    bool cutShort = false;
    enum class Section { unnamed, frames, block };
    Section section = Section::unnamed;
    Text value;  // the value whose block the file ends in

    static DamagedRecord ofCheckByte(std::uint32_t offset, int sum, unsigned char stored) {
        DamagedRecord damaged;
        damaged.offset = offset;
        damaged.computedSum = sum;
        damaged.storedByte = stored;
        return damaged;
    }
    static DamagedRecord ofCutShort(std::uint32_t fileEnd) {
        DamagedRecord damaged;
        damaged.offset = fileEnd;
        damaged.cutShort = true;
        return damaged;
    }

    // What is wrong with a file cut short, as a line says it ("the file
    // ends inside the block of 50c, at offset 12340").
    Text cutShortText() const {
        const Text at = ", at offset " + std::to_string(offset);
        switch (section) {
        case Section::block: return "the file ends inside the block of " + value + at;
        case Section::frames: return "the file ends inside the frame section" + at;
        case Section::unnamed: break;
        }
        return offset % 20 != 0 ? "the file ends inside a record" + at : "the file ends before an end mark" + at;
    }
};

}  // namespace dovudir
