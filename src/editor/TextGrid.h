#pragma once
// A grid of texts with no window: what the table editor's rules need of a
// grid (GridAccess), held in memory. The solve without a window types a
// problem into it as the window's Open types it into the source grid.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/GridAccess.h"

namespace editor {

class TextGrid final : public GridAccess {
public:
    TextGrid(int cols, int rows);

    std::string cell(int col, int row) const override;
    void setCell(int col, int row, std::string_view text) override;
    int rowCount() const override { return rows_; }
    void setRowCount(int rows) override;
    int colCount() const override { return cols_; }
    void setColCount(int cols) override;
    void setColWidth(int, int) override {}
    int col() const override { return 1; }
    int row() const override { return 1; }
    bool editing() const override { return editing_; }
    void setEditing(bool on) override { editing_ = on; }

private:
    std::size_t index(int col, int row) const;
    void resize(int cols, int rows);

    int cols_ = 0;
    int rows_ = 0;
    bool editing_ = true;
    std::vector<std::string> cells_; // row after row
};

} // namespace editor
