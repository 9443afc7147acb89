#pragma once
// Open's rule for a problem's table, one for the window and for the solve
// without one: each basis name and each value goes in as if typed into its
// cell and committed as leaving the cell commits it, so the table holds what
// a user typing the same texts would have put in it. A value is typed as its
// exact text (state::exactNumberText), which reads back to it bit for bit; a
// zero of positive sign is left to its cell, which shows 0 already.
//
// m, n and the goal are the caller's: it has cleared the state for a new
// problem (state::clearProblem), set m and n, and shaped the grid (columns
// 0..n+1, rows 0..m+1) before.
#include "editor/GridAccess.h"
#include "state/ProblemData.h"

namespace editor {

void typeProblem(GridAccess &grid, const state::ProblemData &problem);

} // namespace editor
