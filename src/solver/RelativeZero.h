#pragma once
// The pivot rules of a run from any basis with rounding's residues counted as
// zero. A run from an artificial basis or a pseudo-plan pivots on tables that
// rounding has touched many times: where exact arithmetic has 0 the 80-bit
// table may hold -4,3E-19, and the exact rules enter on it (and report an
// unbounded objective for a bounded one) or pivot on it (and report an
// "optimum" of 8E19). So an entry x of such a table is a residue when
//
//   |x| <= RelativeZero * scale,   RelativeZero = 1e-11,
//
// with the scale the largest magnitude among the entries that made it:
//
//   an objective entry d_j (row o):   max( |row o|, |column j over 1..m and o| )
//   an equation entry a_ij:           max( |row i with b_i|, |column j|, |column b| )
//   a free term b_i (the dual rule):  max( |row i with b_i|, |column b| )
//
// Why 1e-11: an 80-bit result carries 64 bits (a relative error of 5.4e-20);
// a residue is the cancellation of two products of the row's and the
// column's size, each off by a few units of the last place, and it grows by
// about one such unit per pivot that touches it. A run's searches take at most
// thousands of pivots, so a residue stays below 1e-15 of its scale, and a
// margin of ten thousand over that still lies far below every true entry of a
// table typed with a few decimals (an entry of B^-1 A is a quotient of two
// determinants of the typed data, 1e-11 of its scale only for a basis close to
// singular). Both errors remain possible in principle, which is why every
// outcome of such a run is then certified in exact arithmetic (OutcomeCheck).
//
// The scale is taken for the winner of each rule only: a rule is run on the
// raw entries, and when its winner is a residue that entry is set aside as 0
// and the rule runs again. A pass pays one row and one column of maxima,
// not the whole table's.
//
// The specified search (the named basis) keeps its exact tests with 0.
#include <cstdint>

#include "solver/Direction.h"

namespace solver {

class Tableau;

constexpr long double RelativeZero = 1e-11L;

// Dantzig's rule (EnteringColumn) with residues as 0.
std::int32_t enteringColumnTolerant(const Tableau &t, Direction direction);
// The M-method's rule (MEnteringColumn): a residue in an M part is 0, and then
// the plain part decides, itself 0 when a residue.
std::int32_t mEnteringColumnTolerant(const Tableau &t, Direction direction);
// The ratio test (LeavingRow) over the rows whose entry in column c is no residue.
std::int32_t leavingRowTolerant(const Tableau &t, std::int32_t c);
// The dual method's rules (DualLeavingRow, DualEnteringColumn).
std::int32_t dualLeavingRowTolerant(const Tableau &t);
std::int32_t dualEnteringColumnTolerant(const Tableau &t, std::int32_t r);

} // namespace solver
