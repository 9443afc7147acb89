/*
 * Serves the step log to the results grid row by row, without keeping the texts. Grid rows from 1
 * to the log's row count belong to the log, and an overlay's extra rows follow. text() asks the
 * overlay first and falls back to the log, while mark() looks only at the log's pivot, so data()
 * gives the same highlighting under any overlay.
 */
#include "ui/teaching/StepLogRows.h"

#include <QBrush>
#include <QFont>

#include "solver/LogModel.h"
#include "ui/Look.h"

namespace ui {

namespace {

QString fromUtf8(const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

int StepLogRows::rowCount() const { return log_.rowCount() + (overlay_ ? overlay_->extraRows() : 0); }

QString StepLogRows::text(int col, int row) const
{
    if (overlay_) {
        const int logRows = log_.rowCount();
        // With 12 log rows and 3 extra ones, grid rows 13, 14 and 15 are extra rows 0, 1 and 2.
        // Their text stands in column 0; other columns and later rows are empty.
        if (row > logRows)
            return col == 0 && row - logRows - 1 < overlay_->extraRows() ? overlay_->extraRow(row - logRows - 1)
                                                                         : QString();
        const solver::LogRow r = log_.row(row);
        if (r.kind == solver::LogRow::Kind::Table && col >= 1 && col <= log_.variables() + 1) {
            QString own = overlay_->cellText(*r.block, r.tableRow, col);
            // Null and empty differ: an empty but non-null string from the overlay is shown as a
            // blank cell.
            if (!own.isNull()) return own;
        }
    }
    return fromUtf8(solver::logCellText(log_, col, row));
}

int StepLogRows::wideRow() const { return log_.leftOutRow(); }

// Returns the column whose cell runs across the rest of the row, or -1 when no cell does; an extra
// row runs from column 0.
int StepLogRows::spanFrom(int row) const
{
    const int logRows = log_.rowCount();
    if (row > logRows) return overlay_ && row - logRows - 1 < overlay_->extraRows() ? 0 : -1;
    const solver::LogRow r = log_.row(row);
    if (r.kind != solver::LogRow::Kind::Header) return -1;
    // A block's title takes its row when no note follows it; a note takes
    // the rest of the row after the title.
    return r.block->note.empty() ? 0 : 1;
}

int StepLogRows::takeFirstChangedRow()
{
    // The log's change is taken even when the overlay also changed, since the answer 1 covers it
    // and it need not be reported again.
    const int changed = log_.takeFirstChangedRow();
    if (!overlayChanged_) return changed;
    overlayChanged_ = false;
    return 1; // every row of the log may read otherwise
}

void StepLogRows::setOverlay(const LogOverlay *overlay)
{
    overlay_ = overlay;
    // Set for nullptr too, so that removing an overlay brings the log's own values back in every
    // row.
    overlayChanged_ = true;
}

StepLogRows::Mark StepLogRows::mark(int col, int row) const
{
    const solver::LogRow r = log_.row(row);
    if (r.kind != solver::LogRow::Kind::Table || col < 1 || col > log_.variables() + 1) return Mark::None;
    const solver::PivotMark p = r.block->pivot;
    // With the pivot at column 2, table row 3, cell (2, 3) is Element, (2, 1) is Column and (4, 3)
    // is Row. A 0 in the pivot means there is none in that direction.
    const bool inColumn = p.col != 0 && col == p.col;
    const bool inRow = p.row != 0 && r.tableRow == p.row;
    if (inColumn && inRow) return Mark::Element;
    if (inColumn) return Mark::Column;
    if (inRow) return Mark::Row;
    return Mark::None;
}

QVariant StepLogRows::data(int col, int row, int role) const
{
    switch (role) {
    case Qt::BackgroundRole:
        switch (mark(col, row)) {
        case Mark::None: return {};
        case Mark::Element: return QBrush(look::pivotElement);
        default: return QBrush(look::pivotLine);
        }
    case Qt::FontRole:
        if (mark(col, row) == Mark::Element) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        const QString t = text(col, row);
        switch (mark(col, row)) {
        // An unmarked cell gets no tooltip, but its accessible text is still its plain value.
        case Mark::None: return role == Qt::ToolTipRole ? QVariant() : QVariant(t);
        case Mark::Column: return t + QStringLiteral(", ведучий стовпець");
        case Mark::Row: return t + QStringLiteral(", ведучий рядок");
        case Mark::Element: return t + QStringLiteral(", ведучий елемент");
        }
        return {};
    }
    default: return {};
    }
}

} // namespace ui
