#pragma once
// The texts of a string grid, as the model its view shows. Grid row 0 is the
// header and model row r is grid row r + 1.
//
// Writes do not signal one by one: they widen a dirty rectangle that is
// announced once, when the event loop next runs (that is when the view would
// paint anyway), so filling a whole 102 x 103 table costs one repaint.
#include <QAbstractTableModel>
#include <climits>
#include <functional>
#include <string_view>
#include <vector>

#include "ui/controls/GridRowSource.h"

namespace ui {

class StringGridModel final : public QAbstractTableModel {
public:
    explicit StringGridModel(QObject *parent);

    int gridRows() const { return source_ ? sourceRows_ + 1 : int(cells_.size()); }
    int gridCols() const { return cols_; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool contains(int col, int row) const { return col >= 0 && col < cols_ && row >= 0 && row < gridRows(); }
    // Cells outside read as empty.
    QString text(int col, int row) const;

    GridRowSource *source() const { return source_; }
    // The rows below the header become the source's (nullptr: two rows of
    // the grid's own texts, empty). Views start afresh.
    void setSource(GridRowSource *source);
    // Brings the rows shown up to the source's: `resize` gets the new row
    // count of the grid when rows came or went, then changed rows are
    // announced.
    void syncSource(const std::function<void(int rows)> &resize);
    // Only while a source is set.
    void setSourceRows(int rows);

    // Both return whether the text changed; writes outside the grid, and
    // below the header while a source is set, are ignored.
    bool setText(int col, int row, const QString &text);
    // UTF-8; an unchanged ASCII text is recognised without building a QString.
    bool setText(int col, int row, std::string_view utf8);

    void setRows(int rows); // grid rows, the header row included
    void setCols(int cols);

private:
    void markDirty(int col, int row);
    void flush();

    std::vector<std::vector<QString>> cells_; // [row][col]; the header row alone while a source is set
    GridRowSource *source_ = nullptr;
    int sourceRows_ = 0; // the source's rows as last shown
    int cols_ = 5;
    int top_ = INT_MAX, bottom_ = -1, left_ = INT_MAX, right_ = -1;
    int headerLeft_ = INT_MAX, headerRight_ = -1;
    bool flushQueued_ = false;
};

} // namespace ui
