#pragma once
// Brings Problem.WorkTable (rows 1..m+1, columns 1..n+1) to canonical form
// for Problem.Basis[1..m]: Gauss-Jordan, one pivot per equation in order.
//
//   for i = 1..m:
//       k := Basis[i];  p := WorkTable[i, k]
//       p = 0 (exactly; -0 too)            -> stop: ZeroPivot{i, k}
//       WorkTable[i, j] := WorkTable[i, j] / p                 j = 1..n+1
//       for r = 1..m+1, r != i (objective row included):
//           f := WorkTable[r, k]   (read once, before row r changes)
//           WorkTable[r, j] := WorkTable[r, j] - WorkTable[i, j] * f   j = 1..n+1
//
// Afterwards column Basis[i] is the unit column e_i in rows 1..m+1 for every
// i, provided each Basis[i] lies in 1..n. k is not tested against n: k = n+1
// pivots on the free-term column; for k > n+1 p and f come from column k,
// which the copy of the source table does not reach (it holds whatever an
// earlier run left there, zero if none), while the division and the
// elimination still cover only columns 1..n+1.
//
// Result: nothing when every pivot was non-zero; the first zero pivot
// otherwise, with the table as far as it got. Raises ArithmeticFault
// (overflow, e.g. a row divided by a tiny pivot), RangeError, IntOverflowError.
#include <cstdint>
#include <optional>

namespace solver {

// An equation whose basic variable had a coefficient of exactly zero when
// its turn came.
struct ZeroPivot {
    std::int32_t equation; // i
    std::int32_t variable; // k = Basis[i]
};

std::optional<ZeroPivot> canonicalForm();

} // namespace solver
