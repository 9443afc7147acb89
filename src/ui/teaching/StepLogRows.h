#pragma once
// The step log of a teaching run as the results grid shows it: the rows of
// solver::RunLog, formatted only when the grid asks for them, with the pivot
// that the next pass made marked on each block (its column, its row and the
// pivot element highlighted, and said in the cells' accessible texts).
//
// Another view may lay its own texts over the log's values (the fractions
// view) and add rows after the log; the pivot marks stay as they are.
#include <cstdint>

#include "ui/controls/StringGrid.h"

namespace solver {
class StepLogModel;
struct LogBlock;
} // namespace solver

namespace ui {

class LogOverlay {
public:
    virtual ~LogOverlay() = default;
    // The text of value cell (col 1..n+1, tableRow 1..m+1) of `block`; a
    // null QString leaves the log's own.
    virtual QString cellText(const solver::LogBlock &block, int tableRow, int col) const = 0;
    // Rows after the log's, one text each across the grid; the first blank.
    virtual int extraRows() const = 0;
    virtual QString extraRow(int i) const = 0;
};

class StepLogRows final : public GridRowSource {
public:
    explicit StepLogRows(solver::StepLogModel &log) : log_(log) {}

    int rowCount() const override;
    QString text(int col, int row) const override;
    QVariant data(int col, int row, int role) const override;
    int wideRow() const override;
    int spanFrom(int row) const override;
    int takeFirstChangedRow() override;

    // What a cell is to the pivot of its block.
    enum class Mark { None, Column, Row, Element };
    Mark mark(int col, int row) const;

    const solver::StepLogModel &log() const { return log_; }
    // Lays `overlay` over the log (nullptr: the log alone); the grid shows
    // it once told rowSourceChanged(). The overlay outlives its use here.
    void setOverlay(const LogOverlay *overlay);

private:
    solver::StepLogModel &log_;
    const LogOverlay *overlay_ = nullptr;
    bool overlayChanged_ = false;
};

} // namespace ui
