#pragma once
// The dual simplex method's leaving row: the most negative free term of the
// equation rows,
//
//   r = argmin { b_i : b_i < 0, i = 1..m },   b_i = t[i, n+1]
//
// Exact test (0 and -0 never qualify); ties to the lowest i.
// Result: r in 1..m, or 0 when every free term is >= 0 (the plan is feasible,
// and so optimal).
#include <cstdint>

namespace solver {

class Tableau;

std::int32_t dualLeavingRow(const Tableau &t);

} // namespace solver
