#pragma once
// The simplex pivot on Problem.WorkTable[r, c], over rows 1..m+1 and
// columns 1..n+1; Xc becomes basic in equation r:
//
//   p := WorkTable[r, c]   (read once; non-zero by precondition)
//   Basis[r] := c
//   WorkTable[r, j] := WorkTable[r, j] / p                          j = 1..n+1
//   for i = 1..m+1, i != r (objective row included):
//       f := WorkTable[i, c]   (read once, before row i changes)
//       WorkTable[i, j] := WorkTable[i, j] - f * WorkTable[r, j]    j = 1..n+1
//
// Column c becomes e_r. Raises ArithmeticFault on overflow (the table then
// holds what was stored before the faulty element), RangeError,
// IntOverflowError.
#include <cstdint>

namespace solver {

class Tableau;

void pivot(std::int32_t r, std::int32_t c);
// The same pivot on any table, over rows 1..m+objectiveRows (every
// objective row with its own factor) and columns 1..n+1.
void pivot(const Tableau &t, std::int32_t r, std::int32_t c);

} // namespace solver
