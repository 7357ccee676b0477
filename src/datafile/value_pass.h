#pragma once
// The way into a value's block: the search and the schema viewer start every
// reading pass here.

#include <string_view>

#include "datafile/loader_parts.h"

namespace dovudir {

// Points the loader at value's block and starts a new pass over it from its first record. The block is
// located only when value differs from loader.lastLocatedValue; the pass's loadNextPrinting calls
// name the same value. Returns false when the file holds no block for value: the pass then
// ends at once, the first loadNextPrinting returning printingNumber 9999 without reading anything.
bool startValuePass(const LoaderParts& parts, std::string_view value, int skipTarget);

// Forgets what the loader took from where things stood in a file that has
// since changed: the located block, the frame reader's place, the setting
// it read and its skips. What the next pass reads, it reads as the first
// pass of a run would.
void forgetFilePlaces(LoaderState& loader);

}  // namespace dovudir
