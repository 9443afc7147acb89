#pragma once
// The dual simplex method on an exact table whose objective row is optimal
// and some free terms are negative, by the program's rule:
//
//   leaving row     r = argmin { b_i : b_i < 0, i = 1..m }
//   entering column c = argmin { |delta_j / a_rj| : a_rj < 0, j = 1..n }
//
// ties to the lowest index in both. The ratio keeps every delta_j on its
// optimal side, so each pass keeps the table dual feasible and moves L(x)
// toward the goal's worse side, never past the integer optimum.
// The method ends optimal when every b_i >= 0, and infeasible when the
// leaving row has no negative entry: its equation cannot hold with x >= 0.
#include <cstdint>
#include <functional>

#include "integer/ExactTable.h"

namespace integer {

// b_r < 0 most negative; 0 when every b_i >= 0.
std::int32_t dualLeavingRow(const ExactTable &t);
// The smallest |delta_j / a_rj| over a_rj < 0; 0 when the row has none.
std::int32_t dualEnteringColumn(const ExactTable &t, std::int32_t r);

// One pass as a log shows it: the pivot, and the table after it.
struct DualPass {
    std::int32_t row = 0;
    std::int32_t column = 0;
    Rational pivot;
    std::int32_t leaving = 0; // the column that left the basis
};

enum class DualEnd { Optimal, Infeasible, PassLimit };

struct DualResult {
    DualEnd end = DualEnd::Optimal;
    std::int32_t row = 0;    // Infeasible: the row with no negative entry
    std::int32_t passes = 0; // pivots made
};

// Runs to the end or to maxPasses pivots; afterPass (when set) sees each pass
// and the table it left.
DualResult dualSimplex(ExactTable &t, std::int32_t maxPasses,
                       const std::function<void(const DualPass &, const ExactTable &)> &afterPass = {});

} // namespace integer
