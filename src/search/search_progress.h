#pragma once
// What a running search shows while the loader reads: the printing about to
// be delivered, then the list as it stands, so that hits appear as they are
// found.

#include "datafile/printing_loader.h"

namespace dovudir {

struct ProgramState;

// The "> Søger" note for the printing just named by a header, and the
// results list redrawn.
void showSearchProgress(ProgramState& state);

// Loader events whose printingHeaderRead shows the search's progress.
LoaderEvents searchLoaderEvents(ProgramState& state);

}  // namespace dovudir
