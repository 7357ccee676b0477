#pragma once
// Known faults of the data file that the search corrects in the loader's
// tables before it reads them (the viewer's own corrections are in
// schema/schema_tables.h).

#include <string_view>

#include "datafile/position_tables.h"

namespace dovudir {

// Applies the corrections due when the loader has stopped at the header of
// nextLabel, that is with the printing before it delivered.
void correctKnownDataFaults(std::string_view value, std::string_view nextLabel, OvalTable& ovals);

}  // namespace dovudir
