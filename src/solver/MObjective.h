#pragma once
// The M-method's objective row: L(x) with every artificial variable at a
// penalty of M (M a symbol, never a number),
//
//   minimum:  L + M (R1 + ... + Rk)      maximum:  L - M (R1 + ... + Rk)
//
// read as b - (a_1 x_1 + ...) with each entry a + b·M: the plain parts in row
// m+1, the M parts in row m+2. Before pricing out, the plain parts are the
// source's objective row and the M parts -1 (minimum) or +1 (maximum) under
// each R_j. Priced out for the starting basis:
//
//   plain row:  the source's row, priced out for the basic variables among X1..Xn
//   M row:      ± sum over the equations i with an artificial of t[i, j]   j = 1..n+1
//               (+ for a minimum), and 0 under every basic R_j
//
// Once no artificial is basic any more the M parts of X1..Xn and b are
// exactly 0; settleMParts writes exactly that over what rounding left, so
// that no residue of an M part outweighs the plain parts.
#include "solver/Direction.h"

namespace solver {

void mObjective(Direction direction);
void settleMParts();

} // namespace solver
