#pragma once
// After the first phase, an artificial variable still basic (at zero) in
// equation i leaves the basis, or the equation leaves the problem:
//
//   j = first { j = 1..n : |t[i, j]| > tolerance }   (the variables' columns only)
//   j found   -> pivot on (i, j): b_i is 0, so every free term keeps its
//                value and the plan stays feasible, whatever the sign of t[i, j]
//   none      -> the equation is a combination of the others (redundant):
//                it is removed (every element of row i := 0, Basis[i] := 0)
//
// Rounding can leave a residue where exact arithmetic has 0, so "non-zero"
// means above a tolerance here (residueTolerance), and an artificial "at
// zero" is one whose free term is within it.
#include <cstdint>

#include "state/Extended.h"

namespace solver {

class Tableau;

// The column to pivot on in equation i among columns 1..n, or 0.
std::int32_t driveOutColumn(const Tableau &t, std::int32_t i, std::int32_t n, state::Extended tolerance);

// Clears equation i over columns 1..n+1 of t and its basis entry.
void removeEquation(const Tableau &t, std::int32_t i);

// The bound below which an element of a table built from `t`'s equation
// rows counts as a residue of rounding: 1e-9 times the largest magnitude
// among them (at least 1e-9).
state::Extended residueTolerance(const Tableau &t);

} // namespace solver
