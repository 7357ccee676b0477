#include "search/data_patches.h"

#include <array>

#include "datafile/printing_key.h"
#include "text/cp865.h"

namespace dovudir {

namespace {

struct OfPatch {
    PrintingKey header;  // the printing whose header ends the one corrected
    std::size_t position;
    std::string_view of;
};

// Position 94 of "16ø" printing 8 reads "1.87".
constexpr std::array kOfPatches = {
    OfPatch{{"16ø"_cp, "9"}, 94, "1.87"},
};

}  // namespace

void correctKnownDataFaults(std::string_view value, std::string_view nextLabel, OvalTable& ovals) {
    for (const OfPatch& patch : kOfPatches)
        if (patch.header == PrintingKey{value, nextLabel}) ovals[patch.position].of = patch.of;
}

}  // namespace dovudir
