#pragma once
#include <cstdint>

#include "solver/SolverHost.h"

namespace solver {

// Appends one block to the results grid: a header row "Крок <step>:" and the
// simplex table of Problem.WorkTable (rows 1..m+1, columns 1..n+1) labelled
// "X"+Basis[i] and "L(x)". With header row H the block takes rows H..H+m+1;
// the run's first block (ResultRow <= 0) starts at row 1, every later one
// after one cleared blank row. The grid is cut to the block's end, and
// ResultRow ends on the block's last row. Columns 0..n+1 must exist.
//
// Every block also goes into RunLog. In a teaching run (Teaching.on()) the
// grid shows RunLog instead of cell texts: ResultRow becomes the log's last
// row and the host is told to show it.
void ShowStep(SolverHost &host, std::int32_t step);

} // namespace solver
