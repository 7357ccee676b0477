#pragma once
// The records a command reads a data file through, as the program keeps
// them for a run: the open file and what the run keeps of it, the loader's
// state and the position tables.

#include "datafile/loader_parts.h"

namespace dovudir {

struct LoaderRecords {
    DataFile dataFile;
    RecordCache recordCache;
    int ioErrorFlag = 0;
    LoaderState loader;
    OvalTable ovals{};
    FrameTable frames{};

    LoaderParts loaderParts() { return {dataFile, recordCache, loader, ovals, frames, ioErrorFlag}; }
};

}  // namespace dovudir
