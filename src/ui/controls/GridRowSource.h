#pragma once
// What a string grid reads its rows from when it does not keep them as texts.
#include <QString>
#include <QVariant>

namespace ui {

// The rows below the header row, read from elsewhere instead of kept as
// texts: a source that keeps numbers answers only for the cells in view, so
// a log of a hundred thousand rows costs the grid nothing per row.
class GridRowSource {
public:
    virtual ~GridRowSource() = default;
    // Rows 1..rowCount() under the header row.
    virtual int rowCount() const = 0;
    virtual QString text(int col, int row) const = 0;
    // Any other role of a cell (background, font, accessible text).
    virtual QVariant data(int col, int row, int role) const = 0;
    // A row shown as one cell across the whole grid (0: none).
    virtual int wideRow() const = 0;
    // The column whose text spans the empty cells after it to the grid's
    // end, in `row` (a block's title or note); -1: none.
    virtual int spanFrom(int row) const
    {
        (void)row;
        return -1;
    }
    // The smallest row whose content changed since the last call (0: none);
    // rows past the count last seen are new, not changed.
    virtual int takeFirstChangedRow() = 0;
};

} // namespace ui
