#pragma once
// Typing into the source grid and committing what was typed.
//
// The four handlers of the source grid StGrid_SrcData. The window forwards
// its events here unchanged; the rules work on any GridAccess and on the
// global state::Problem, and know nothing of Qt.
//
// A cell's text reaches the tables only when the selection leaves the cell
// (or the grid loses the focus): a value cell (c, r), c = 1..n+1, r = 1..m+1,
// into SrcTable[r, c]; a basis label (0, r), r = 1..m, into Basis[r]. Text
// that does not convert is silently replaced by the committed value or label;
// an empty cell is left empty and the table keeps its value.
#include <cstdint>
#include <optional>
#include <string_view>

#include "editor/GridAccess.h"

namespace editor {

// The commit of cell (col, row) as leaving it does: a value cell's text into
// SrcTable, a basis label's into Basis; text that does not convert is
// replaced by the committed value or label; an empty text, the "L(x)"
// label and, while the input is locked, basis labels are left alone.
void commitCell(GridAccess &grid, int col, int row);

// OnKeyPress. key is the typed character; it is swallowed by replacing it
// with 0. "." becomes ","; a second "," or "-" in the current cell's text
// (the whole text, not the part a selection would replace) is swallowed. In
// the label column 0 only backspace (8), digits, "X" and "x" pass; in the
// other columns only backspace, ",", "-" and digits. Everything else is
// swallowed: other letters, blanks, "+", Enter, Esc, Tab and every other
// control character (so the clipboard shortcuts Ctrl+C/V/X as well).
void StGrid_SrcDataKeyPress(const GridAccess &grid, char32_t &key);

// Rule 1 of OnSelectCell: whether editing is on once (aCol, aRow) of a grid
// of rowCount rows is selected. Off on the "L(x)" label (column 0, last row)
// and while the input is locked; on everywhere else.
bool editingAfterSelect(int aCol, int aRow, int rowCount, bool inputLocked);

// OnSelectCell, before the current cell moves to (aCol, aRow).
// 1. Editing is switched as editingAfterSelect says.
// 2. The pending cell (LastCol, LastRow) is committed; a basis label only
//    while the input is unlocked.
// 3. The new cell becomes the pending one.
// canSelect is left as it is: every move is allowed.
void StGrid_SrcDataSelectCell(GridAccess &grid, int aCol, int aRow, bool &canSelect);

// OnEnter: the grid's current cell becomes the pending one, and editing is
// switched off where a selection of that cell would switch it off (the
// "L(x)" label, the locked input). It is never switched on here.
void StGrid_SrcDataEnter(GridAccess &grid);

// OnExit: as a selection of the non-cell (-1, -1), so the pending cell is
// committed and editing comes back unless the input is locked; then no cell
// is pending.
void StGrid_SrcDataExit(GridAccess &grid);

} // namespace editor
