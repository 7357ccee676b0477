#pragma once
// Driving the loader up to the printing the viewer shows.

namespace dovudir {

struct ProgramState;

// Derives the printing bounds from form.printingFrom and starts a new pass
// over the value's block. When the file holds no block for the value the
// tables are emptied, so that the schema shows an empty grid.
void startSchemaPass(ProgramState& state);

// Loads up to the wanted printing with a progress note in the title bar,
// applies the data corrections and writes the margin note.
void loadSchemaPrinting(ProgramState& state);

}  // namespace dovudir
