#pragma once
// The texts of the solve run and of the search, each joined from its pieces
// with nothing between them. A line break is one carriage return (code 13),
// no line feed; runs of leading spaces are part of the texts.
#include <cstdint>
#include <string>

#include "solver/Direction.h"
#include "state/Extended.h"

namespace solver::messages {

// Equations i < j share the basic variable Xk.
std::string duplicateBasis(std::int32_t i, std::int32_t j, std::int32_t k);
// The coefficient of the basic variable Xk in equation i became exactly 0.
std::string zeroPivot(std::int32_t i, std::int32_t k);
// Equation i has the negative free term b after the canonical form.
std::string negativeFreeTerm(std::int32_t i, state::Extended b);
// Any error raised inside the search.
std::string systemError();

// The search's outcomes: step = pivots made, limit = StepLimit, value = L(x).
std::string success(Direction direction, std::int32_t step, state::Extended limit, state::Extended value);
std::string unbounded(Direction direction, std::int32_t step);
std::string limitExceeded(Direction direction, state::Extended limit);

// A run from an artificial basis: the artificial variables named in
// `artificials` (e.g. "R1 (рівняння 1), R3 (рівняння 4)") stay positive at
// the end of the search, so the equations have no solution with x >= 0.
std::string noFeasibleSolution(std::int32_t step, const std::string &artificials);
// The dual simplex method: equation i has a negative free term and no
// negative coefficient.
std::string noFeasibleSolutionInRow(std::int32_t step, std::int32_t i, const std::string &basic);

} // namespace solver::messages
