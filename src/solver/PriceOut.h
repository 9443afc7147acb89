#pragma once
// Pricing out: the objective rows of a table expressed in its non-basic
// variables, so that every basic column is 0 in them:
//
//   for i = 1..m with k = Basis[i] a variable (1..n; 0 is a removed equation):
//       for each objective row o = m+1..m+objectiveRows:
//           f := t[o, k]   (read once; 0 changes nothing)
//           t[o, j] := t[o, j] - f * t[i, j]      j = 1..n+1
//
// The equation rows must already be canonical for the basis (column Basis[i]
// the unit column e_i). Raises ArithmeticFault on overflow.
#include "solver/Tableau.h"

namespace solver {

void priceOut(const Tableau &t);

} // namespace solver
