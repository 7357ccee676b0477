#pragma once
// How the data tool's commands say that reading met a damaged data file.

#include <ostream>
#include <string_view>

#include "datafile/damaged_record.h"
#include "text/cp865.h"
#include "text/visible_text.h"

namespace dovudir {

// Writes "dovudir-data: PATH: damaged record at offset N" (or, for a file
// cut short, "PATH: the file ends inside the block of 50c, at offset N") and
// returns the commands' failure status, 1.
inline int reportDamagedRecord(std::ostream& out, std::string_view path, const DamagedRecord& damaged) {
    out << "dovudir-data: " << visibleText(path) << ": ";
    if (damaged.cutShort) out << visibleText(cp865ToUtf8(damaged.cutShortText())) << "\n";
    else out << "damaged record at offset " << damaged.offset << "\n";
    return 1;
}

}  // namespace dovudir
