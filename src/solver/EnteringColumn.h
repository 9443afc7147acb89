#pragma once
// Dantzig's rule on the objective row m+1 of Problem.WorkTable, read as
// L(x) = b - (a_1 x_1 + ... + a_n x_n), with a_j = WorkTable[m+1, j]:
//
//   minimum:  c = argmax { a_j : a_j > 0, j = 1..n }
//   maximum:  c = argmin { a_j : a_j < 0, j = 1..n }
//
// Exact tests, no tolerance: an entry of exactly 0 (either sign) never
// qualifies, a tiny residue does. Scanned in increasing j, the first
// qualifying column is kept until a strictly better one comes, so ties go to
// the lowest j. The free-term column n+1 is not scanned.
//
// Result: c in 1..n, or 0 when no column qualifies (the table is optimal).
#include <cstdint>

#include "solver/Direction.h"

namespace solver {

class Tableau;

std::int32_t enteringColumn(Direction direction);
// The same rule on any table: its objective row m+1, columns 1..n.
std::int32_t enteringColumn(const Tableau &t, Direction direction);

} // namespace solver
