#pragma once
// The step log of a teaching run as the results grid shows it: the rows of
// solver::RunLog, formatted only when the grid asks for them, with the pivot
// that the next pass made marked on each block (its column, its row and the
// pivot element highlighted, and said in the cells' accessible texts).
#include "ui/controls/StringGrid.h"

namespace solver {
class StepLogModel;
}

namespace ui {

class StepLogRows final : public GridRowSource {
public:
    explicit StepLogRows(solver::StepLogModel &log) : log_(log) {}

    int rowCount() const override;
    QString text(int col, int row) const override;
    QVariant data(int col, int row, int role) const override;
    int wideRow() const override;
    int takeFirstChangedRow() override;

    // What a cell is to the pivot of its block.
    enum class Mark { None, Column, Row, Element };
    Mark mark(int col, int row) const;

private:
    solver::StepLogModel &log_;
};

} // namespace ui
