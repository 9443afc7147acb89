#pragma once
// What the table editor needs of a string grid: cell texts by (column, row),
// the row and column counts, the current cell and the in-cell editing switch.
// The Qt grid implements it; tests can implement it with a plain table.
#include <string>
#include <string_view>

namespace editor {

class GridAccess {
public:
    virtual ~GridAccess() = default;

    virtual std::string cell(int col, int row) const = 0;
    virtual void setCell(int col, int row, std::string_view text) = 0;

    virtual int rowCount() const = 0;
    // Texts inside the new size stay. Moving the current cell into range may
    // raise the grid's cell-selection event before this returns.
    virtual void setRowCount(int rows) = 0;
    virtual int colCount() const = 0;
    virtual void setColCount(int cols) = 0;
    virtual void setColWidth(int col, int width) = 0;

    // The current cell; never in the fixed header row 0.
    virtual int col() const = 0;
    virtual int row() const = 0;

    // The goEditing option: without it no cell can be edited in place.
    virtual bool editing() const = 0;
    virtual void setEditing(bool on) = 0;
};

// What the table editor needs of a spin edit.
class SpinAccess {
public:
    virtual ~SpinAccess() = default;
    // The control's text read as an integer, or its minimum when the text is not one.
    virtual int value() const = 0;
    // Clamps to the bounds and shows the value; when the shown text changes,
    // raises the change event at once, nested, before returning.
    virtual void setValue(int v) = 0;
};

} // namespace editor
