#pragma once
// The records the printing loader reads and writes: the file it reads, its
// own state between calls, the two tables it fills, and the flag a file cut
// short raises.

#include "datafile/data_file.h"
#include "datafile/loader_state.h"
#include "datafile/position_tables.h"

namespace dovudir {

struct LoaderParts {
    const DataFile& file;
    LoaderState& loader;
    OvalTable& ovals;
    FrameTable& frames;
    int& ioErrorFlag;
};

}  // namespace dovudir
