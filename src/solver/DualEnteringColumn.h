#pragma once
// The dual simplex method's entering column in the leaving row r: the
// smallest ratio of objective entry to row entry over the row's negative
// entries,
//
//   c = argmin { |d_j / a_rj| : a_rj < 0, j = 1..n },   d_j = t[m+1, j], a_rj = t[r, j]
//
// which keeps every objective entry on its optimal side. Exact test a_rj < 0;
// ties to the lowest j.
// Result: c in 1..n, or 0 when the row has no negative entry: its equation
// cannot hold with x >= 0, and the problem has no feasible solution.
// Raises ArithmeticFault when a ratio overflows.
#include <cstdint>

namespace solver {

class Tableau;

std::int32_t dualEnteringColumn(const Tableau &t, std::int32_t r);

} // namespace solver
