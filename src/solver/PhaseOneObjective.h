#pragma once
// The first phase's objective row: W(x) = R1 + ... + Rk, minimised. Read
// as W = b - (a_1 x_1 + ...) like L(x): before pricing out, -1 under each
// R_j and 0 elsewhere; priced out for the artificial basis (each R_j basic
// in its equation), the row of the variables and b becomes
//
//   W[j] = sum over the equations i with an artificial of t[i, j]     j = 1..n+1
//
// and 0 under every R_j. It is written into row m+1 of Artificial; row m+2
// is cleared. W >= 0 on every plan, and W = 0 exactly on the plans of the
// problem itself.
//
// Once no artificial is basic any more, W = 0 on the current plan and its
// row is known exactly: 0 under X1..Xn and b. settlePhaseOneRow writes
// exactly that over what rounding left, and the first phase ends there.
namespace solver {

void phaseOneObjective();
void settlePhaseOneRow();

} // namespace solver
