#pragma once
// The records the printing loader reads and writes: the file it reads and
// what its session keeps of it, its own state between calls, the two tables
// it fills, and the flag a file cut short raises.

#include "datafile/data_file.h"
#include "datafile/loader_state.h"
#include "datafile/position_tables.h"
#include "datafile/record_cache.h"

namespace dovudir {

struct LoaderParts {
    const DataFile& file;
    RecordCache& cache;
    LoaderState& loader;
    OvalTable& ovals;
    FrameTable& frames;
    int& ioErrorFlag;
};

}  // namespace dovudir
