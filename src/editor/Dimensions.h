#pragma once
// The size, labels and headers of the source and results grids, and how they
// follow the number of equations m and of variables n.
//
// The objective row L(x) is always table row m+1 and the free-term column b
// always column n+1. Both move by exchanging rows or columns of SrcTable,
// never by copying, so a row or column that drops out of a smaller table
// stays stored past the used part and comes back when the table grows again.
#include "editor/GridAccess.h"

namespace editor {

// The table part of the main window's creation: sizes both grids for the
// spin edits' values, writes the labels and headers, sets the identity basis,
// zeroes the used part of SrcTable and shows "0" in every value cell, and
// clears the pending cell, the step-log position and the input lock.
void FormCreate(GridAccess &srcGrid, GridAccess &resultsGrid, const SpinAccess &spinM, const SpinAccess &spinN);

// The change event of SpinEdit_m. The value is corrected to 1..100 and below
// n, and written back when corrected; that write raises this handler again,
// nested, which carries out the whole change. The outer run then reads m from
// the problem state, so its own exchange is a row with itself.
void SpinEdit_mChange(GridAccess &srcGrid, SpinAccess &spinM);

// The change event of SpinEdit_n: as for m, within 2..101 and above m; the
// headers of both grids follow. The basis and its labels are left alone.
void SpinEdit_nChange(GridAccess &srcGrid, GridAccess &resultsGrid, SpinAccess &spinN);

// Rewrites every value cell (c, r), c = 1..n+1, r = 1..m+1, column by column,
// from SrcTable, whatever text it held.
void refreshValueCells(GridAccess &srcGrid);

} // namespace editor
