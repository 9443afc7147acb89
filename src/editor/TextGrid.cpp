/*
 * Keeps the cell texts in one row-major vector. Reads and writes find their place through index(),
 * which refuses addresses outside the grid, and a change of either dimension rebuilds the whole
 * vector.
 */
#include "editor/TextGrid.h"

#include <algorithm>

#include "state/Errors.h"

namespace editor {

TextGrid::TextGrid(int cols, int rows) { resize(cols, rows); }

std::string TextGrid::cell(int col, int row) const { return cells_[index(col, row)]; }

void TextGrid::setCell(int col, int row, std::string_view text) { cells_[index(col, row)] = std::string(text); }

void TextGrid::setRowCount(int rows) { resize(cols_, rows); }

void TextGrid::setColCount(int cols) { resize(cols, rows_); }

std::size_t TextGrid::index(int col, int row) const
{
    // As the window's grid: an address outside it is a range error.
    if (col < 0 || col >= cols_ || row < 0 || row >= rows_) state::raiseRangeError();
    return std::size_t(row) * std::size_t(cols_) + std::size_t(col);
}

void TextGrid::resize(int cols, int rows)
{
    std::vector<std::string> cells(std::size_t(std::max(cols, 0)) * std::size_t(std::max(rows, 0)));
    // index() must still see the old cols_, so the members change only after the move: widening 2
    // columns to 3 takes cell (1, 1) from place 3 to place 4.
    for (int r = 0; r < std::min(rows, rows_); ++r)
        for (int c = 0; c < std::min(cols, cols_); ++c)
            cells[std::size_t(r) * std::size_t(cols) + std::size_t(c)] = std::move(cells_[index(c, r)]);
    cells_ = std::move(cells);
    cols_ = cols;
    rows_ = rows;
}

} // namespace editor
