/*
 * Serves the step log to the results grid cell by cell, straight from the log model, so no
 * formatted copy is kept. The grid's calls for text and row counts pass through to the log. Its
 * calls for styling and accessible text go through data, which asks mark how the cell lies to its
 * block's pivot.
 */
#include "ui/StepLogRows.h"

#include <QBrush>
#include <QFont>

#include "solver/LogModel.h"

namespace ui {

namespace {

const QColor PivotLine{0xFF, 0xF1, 0xB8}; // the entering column and the leaving row
const QColor PivotElement{0xFF, 0xC0, 0x4C};

QString fromUtf8(const std::string &s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

} // namespace

int StepLogRows::rowCount() const { return log_.rowCount(); }

QString StepLogRows::text(int col, int row) const { return fromUtf8(solver::logCellText(log_, col, row)); }

int StepLogRows::wideRow() const { return log_.leftOutRow(); }

int StepLogRows::takeFirstChangedRow() { return log_.takeFirstChangedRow(); }

StepLogRows::Mark StepLogRows::mark(int col, int row) const
{
    const solver::LogRow r = log_.row(row);
    // Only table rows can be marked, in columns 1 to variables + 1: with 3 variables, columns 1 to
    // 4.
    if (r.kind != solver::LogRow::Kind::Table || col < 1 || col > log_.variables() + 1)
        return Mark::None;
    const solver::PivotMark p = r.block->pivot;
    // Zero means that no column is chosen; without this test an unset pivot could match. The row
    // has the same rule.
    const bool inColumn = p.col != 0 && col == p.col;
    const bool inRow = p.row != 0 && r.tableRow == p.row;
    // Tested first, since the crossing cell also meets both tests below.
    if (inColumn && inRow)
        return Mark::Element;
    if (inColumn)
        return Mark::Column;
    if (inRow)
        return Mark::Row;
    return Mark::None;
}

QVariant StepLogRows::data(int col, int row, int role) const
{
    switch (role) {
    case Qt::BackgroundRole:
        switch (mark(col, row)) {
        case Mark::None: return {};
        case Mark::Element: return QBrush(PivotElement);
        default: return QBrush(PivotLine);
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
        // An unmarked cell has no tooltip but still gives its text to accessibility tools.
        case Mark::None: return role == Qt::ToolTipRole ? QVariant() : QVariant(t);
        case Mark::Column: return t + QStringLiteral(", ведучий стовпець");
        case Mark::Row: return t + QStringLiteral(", ведучий рядок");
        case Mark::Element: return t + QStringLiteral(", ведучий елемент");
        }
        return {};
    }
    default:
        return {};
    }
}

} // namespace ui
