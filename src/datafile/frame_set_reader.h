#pragma once
// The reader that fetches frame settings by name from the frame section at
// the start of the data file into the frame table.

#include <csignal>

#include "datafile/loader_state.h"
#include "datafile/position_tables.h"

namespace dovudir {

class DataFile;
class RecordCache;

// Reads the setting loader.frameSetWanted into the frame table, unless it is
// the one read last. False when the frame section does not hold it: the
// reader has then gone round the section without finding it, emptied frame
// entries 1-200 and noted the name as read, so that asking again costs
// nothing.
// The reader looks at stopSignal as the loader does (see LoaderParts).
bool loadFrameSet(const DataFile& file, RecordCache& cache, LoaderState& loader, FrameTable& frames, int& ioErrorFlag,
                  const volatile std::sig_atomic_t* stopSignal = nullptr);

}  // namespace dovudir
