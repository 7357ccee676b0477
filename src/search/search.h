#pragma once
// The search over the form's value and printing range.

namespace dovudir {

struct ProgramState;

// Finds every printing and position that fits the form and fills the result
// state for the results list.
void runSearch(ProgramState& state);

}  // namespace dovudir
