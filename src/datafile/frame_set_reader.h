#pragma once
// The reader that fetches frame settings by name from the frame section at
// the start of the data file into the frame table.

namespace dovudir {

struct ProgramState;

// Reads the setting loader.frameSetWanted into the frame table, unless it is
// the one read last. False when the frame section does not hold it: the
// reader has then gone round the section without finding it, emptied frame
// entries 1-200 and noted the name as read, so that asking again costs
// nothing.
bool loadFrameSet(ProgramState& state);

}  // namespace dovudir
