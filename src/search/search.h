#pragma once
// The search over the form's value and printing range.

namespace dovudir {

struct ProgramState;
class HitSink;

// Finds every printing and position that fits the form and fills the result
// state for the results list.
void runSearch(ProgramState& state);

// The same search, also handing every hit, past the 300 the list keeps, to sink.
void runSearch(ProgramState& state, HitSink& sink);

}  // namespace dovudir
