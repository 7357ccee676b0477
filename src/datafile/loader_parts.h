#pragma once
// The records the printing loader reads and writes: the file it reads and
// what its session keeps of it, its own state between calls, the two tables
// it fills, and the flag a file cut short raises.

#include <csignal>

#include "datafile/data_file.h"
#include "datafile/loading_stop.h"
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
    // The signal that ends the run, as its handler sets it (0 until then);
    // null where none is handled. The loaders look at it every few thousand
    // lines, so that a signal ends a long printing at once.
    const volatile std::sig_atomic_t* stopSignal = nullptr;
};

}  // namespace dovudir
