#pragma once
// The cells of the two schemas, drawn from the position tables.

namespace dovudir {

struct ProgramState;

// Per position: orientation mark, OM, and OF on the second line.
void drawOvalSchema(ProgramState& state);
// The setting caption in the title, then per position: orientation mark,
// RM, and RF on the second line.
void drawFrameSchema(ProgramState& state);

}  // namespace dovudir
