#pragma once
// Pasting a block of texts into the source grid: each cell is written and
// committed as if the user had typed its text and left the cell, so it meets
// the same conversion (a "." read as the typed "," would be) and the same
// commit; a text that does not convert leaves the committed value.
#include <string>
#include <vector>

#include "editor/GridAccess.h"

namespace editor {

struct PastedCell {
    int col = 0;
    int row = 0;
    std::string text;
};

struct PasteOutcome {
    int taken = 0;                   // cells committed with the pasted text
    std::vector<PastedCell> refused; // did not convert: the cell shows its committed value
    std::vector<PastedCell> cutOff;  // beyond the table: not written
};

// rows[i][j] goes to cell (col + j, row + i) of the source grid. The table is
// the m + 1 rows and the n + 1 value columns; the label column 0 takes part
// only when col is 0 (basis labels of rows 1..m; the "L(x)" label cannot be
// changed: another text there is refused, "L(x)" itself passes unnoticed).
// Empty texts leave their cells as they are. A first row that is a copy of
// the grid's own column titles (only "X" numbers, "b" and empty cells, with
// a "b") is skipped, so a whole copied grid pastes back as it was.
PasteOutcome pasteCells(GridAccess &grid, const std::vector<std::vector<std::string>> &rows, int col, int row);

// The box after a paste: how many cells were taken, then the refused and the
// cut-off ones, the first few with their texts. Lines end with '\r'.
std::string pasteSummary(const PasteOutcome &outcome, const GridAccess &grid);

} // namespace editor
