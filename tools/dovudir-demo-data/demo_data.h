#pragma once
// The made-up demonstration data set: a frame section and a block for every
// value of the catalogue, written as the source text `dovudir-data build`
// compiles. Everything is drawn from a fixed seed, so every run writes the
// same text.

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

#include "text/cp865.h"

namespace dovudir::demo {

// A small generator of our own, so that the output does not depend on the
// standard library's distributions (splitmix64).
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T>
    const T& pick(const std::vector<T>& items) { return items[static_cast<std::size_t>(below(static_cast<int>(items.size())))]; }

private:
    std::uint64_t state_;
};

std::uint64_t seedOf(std::string_view text);

// A number right-aligned in width columns.
Text rightAligned(int number, std::size_t width);
// Columns 1-5 of a position line: "A  7 ", "B 12 ", or "  7  " on one sheet.
Text positionCode(int sheets, int position);

// The lines of the source text, in code page 865. Each line must be a record
// the compiler accepts; add() checks that and throws otherwise.
class SourceText {
public:
    void add(std::string_view line);
    void valueHeader(std::string_view value);
    void note(std::string_view text);
    // Writes the text as UTF-8.
    void write(std::ostream& out) const;
    std::size_t recordCount() const { return records_; }

private:
    std::vector<Text> lines_;
    std::size_t records_ = 0;
};

// One frame setting of the frame section.
struct FrameSetting {
    Text name;
    int number = 0;
    int sheets = 2;
    bool sheetBOnly = false;  // printings name it with the suffix "B" only
};

// The settings of the frame section in file order.
std::vector<FrameSetting> frameSettings();
void writeFrameSection(SourceText& source, const std::vector<FrameSetting>& settings);

// A value of the catalogue and its printings as the data file labels them.
struct DemoValue {
    std::string_view name;
    int lastPrinting;
};
std::vector<DemoValue> demoValues();  // the program's catalogue
std::vector<Text> printingLabels(std::string_view value, int lastPrinting);
// True when the printing's data are written as changes against earlier
// printings: only where every search that starts loading at it, by its label
// or by its number alone, loads an earlier printing first, so that what a
// search lists never depends on the search before it. followsItsNumber: the
// printing before it in the block has the same number.
bool recordedAsChanges(std::string_view value, std::string_view label, bool followsItsNumber);

void writeValueBlock(SourceText& source, const DemoValue& value, const std::vector<FrameSetting>& settings);

void writeDemoSource(std::ostream& out);

}  // namespace dovudir::demo
