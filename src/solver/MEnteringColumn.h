#pragma once
// Dantzig's rule on the objective row of an M-table, whose entries are
// a_j + b_j·M (a_j in row m+1, b_j in row m+2, compared as MNumber does:
// the M part first):
//
//   minimum:  c = argmax { a_j + b_j·M : a_j + b_j·M > 0, j = 1..n }
//   maximum:  c = argmin { a_j + b_j·M : a_j + b_j·M < 0, j = 1..n }
//
// Exact tests; ties to the lowest j; the free-term column is not scanned.
// Result: c in 1..n, or 0 when no column qualifies (the table is optimal).
#include <cstdint>

#include "solver/Direction.h"
#include "solver/MNumber.h"

namespace solver {

class Tableau;

std::int32_t mEnteringColumn(const Tableau &t, Direction direction);

// The objective row's entry in column j as a + b·M.
MNumber mEntry(const Tableau &t, std::int32_t j);

} // namespace solver
