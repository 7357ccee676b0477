#pragma once
// The way into a value's block: the search and the schema viewer start every
// reading pass here.

#include <string_view>

namespace dovudir {

struct ProgramState;

// Points the loader at value's block and starts a new pass over it from its first record. The block is
// located only when value differs from loader.lastLocatedValue. Sets form.value (the loader's
// value-specific rules read it). Returns false when the file holds no block for value: the pass then
// ends at once, the first loadNextPrinting returning printingNumber 9999 without reading anything.
bool startValuePass(ProgramState& state, std::string_view value, int skipTarget);

}  // namespace dovudir
