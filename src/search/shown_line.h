#pragma once
// A hit's line as the results list shows it, for output that prints every
// hit: the columns of the stamps outside the group and characters 19 and 55
// blank, trailing blanks left out, in UTF-8.

#include <array>
#include <cstddef>

#include "search/result_line.h"

namespace dovudir {

// Lays out the printing name once for the hits that share it: it holds the
// line's only characters outside ASCII mostly.
class ShownLineWriter {
public:
    // Room the writer needs at out: four bytes for each character.
    static constexpr std::size_t kRoom = 4 * kResultLineWidth;

    // The place of the hits written from here on.
    void startPlace(const HitPlace& place);
    // Writes the line of hit, without a line end, at out; returns the end.
    char* write(const Hit& hit, char* out);

private:
    static constexpr std::size_t kNameWidth = kPrintingNameWidth;
    std::array<char, kNameWidth> name_{};  // code page 865, as the line has it
    std::array<char, 4 * kNameWidth> nameUtf8_{};
    std::size_t nameBytes_ = 0;
};

}  // namespace dovudir
