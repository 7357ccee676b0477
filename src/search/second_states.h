#pragma once
// Two-state oval data: a position whose oval was changed during a printing
// holds both states joined by "/", and the search lists each state apart.

#include <array>
#include <cstddef>
#include <span>

#include "datafile/position_tables.h"

namespace dovudir {

// Per position: true when a second state was split off into omAlt and ofAlt.
using SecondStates = std::array<bool, kPositionCount>;

// Splits om (and then of) of the given sheet positions, each of whose om
// holds a "/", at their first "/": the first state stays in om and of, the
// second goes to omAlt and ofAlt. Only those are marked in split; only they
// are read in the second state.
void splitSecondStates(OvalTable& ovals, std::span<const std::size_t> positions, SecondStates& split);

// Puts the second states in place of the first ones.
void takeSecondStates(OvalTable& ovals, const SecondStates& split);

}  // namespace dovudir
