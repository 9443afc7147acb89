/*
 * Answers a Qt view from two stores behind one set of calls: header texts come from the model's
 * own cells, and the rows below come from there too or, while a row source is set, from that
 * source. Changes of size are announced at once, between Qt's begin and end calls, whereas texts
 * written here are gathered and announced later. A source's changes arrive through the sync call,
 * whose callback has to bring the shown row count up to date.
 */
#include "ui/controls/StringGridModel.h"

#include <algorithm>

namespace ui {

namespace {

// True proves the texts equal; false only means the quick test could not tell, as with any
// non-ASCII byte.
bool sameAscii(const QString &cell, std::string_view utf8)
{
    if (cell.size() != qsizetype(utf8.size())) return false;
    const QChar *q = cell.constData();
    for (size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b >= 0x80 || q[i].unicode() != b) return false;
    }
    return true;
}

} // namespace

StringGridModel::StringGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    cells_.assign(5, std::vector<QString>(5));
}

int StringGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : gridRows() - 1; }

int StringGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : cols_; }

QVariant StringGridModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has column -1, which text() reads as empty.
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.column(), index.row() + 1);
    if (source_) return source_->data(index.column(), index.row() + 1, role);
    return {};
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return text(section, 0);
    return {};
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex &index) const
{
    // Without ItemIsEditable the view's delegates open no editor of their own.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QString StringGridModel::text(int col, int row) const
{
    if (!contains(col, row)) return {};
    if (source_ && row > 0) return source_->text(col, row);
    return cells_[size_t(row)][size_t(col)];
}

void StringGridModel::setSource(GridRowSource *source)
{
    beginResetModel();
    source_ = source;
    // Keeps the header texts and drops the grid's own rows.
    cells_.resize(1);
    if (source_) {
        sourceRows_ = source_->rowCount();
        // The reset makes views read everything again, so a change noted earlier needs no
        // announcement.
        source_->takeFirstChangedRow();
    } else {
        cells_.resize(2, std::vector<QString>(size_t(cols_)));
    }
    endResetModel();
}

// Needs a source set. With 10 rows shown, 12 now and row 4 the first changed, resize gets 13 and
// model rows 3 to 9 are announced; the two new rows are left to the resize.
void StringGridModel::syncSource(const std::function<void(int rows)> &resize)
{
    const int changed = source_->takeFirstChangedRow();
    const int before = sourceRows_;
    const int now = source_->rowCount();
    if (now != before) resize(now + 1);
    const int last = std::min(before, now);
    if (changed > 0 && changed <= last && cols_ > 0)
        emit dataChanged(index(changed - 1, 0), index(last - 1, cols_ - 1));
}

// Counts here leave out the header, so going from 3 to 5 inserts model rows 3 and 4.
void StringGridModel::setSourceRows(int rows)
{
    const int old = sourceRows_;
    if (rows > old) {
        beginInsertRows({}, old, rows - 1);
        sourceRows_ = rows;
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows({}, rows, old - 1);
        sourceRows_ = rows;
        endRemoveRows();
    }
}

bool StringGridModel::setText(int col, int row, const QString &text)
{
    if (!contains(col, row) || (source_ && row > 0)) return false;
    QString &cell = cells_[size_t(row)][size_t(col)];
    if (cell == text) return false;
    cell = text;
    markDirty(col, row);
    return true;
}

bool StringGridModel::setText(int col, int row, std::string_view utf8)
{
    if (!contains(col, row) || (source_ && row > 0)) return false;
    const QString &cell = cells_[size_t(row)][size_t(col)];
    if (sameAscii(cell, utf8)) return false;
    return setText(col, row, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

// For the grid's own rows only: with a source set, gridRows() does not follow cells_. Going from 5
// to 7 grid rows inserts model rows 4 and 5.
void StringGridModel::setRows(int rows)
{
    const int old = gridRows();
    if (rows > old) {
        beginInsertRows({}, old - 1, rows - 2);
        cells_.resize(size_t(rows), std::vector<QString>(size_t(cols_)));
        endInsertRows();
    } else if (rows < old) {
        beginRemoveRows({}, rows - 1, old - 2);
        cells_.resize(size_t(rows));
        endRemoveRows();
    }
}

void StringGridModel::setCols(int cols)
{
    const int old = cols_;
    if (cols > old) {
        beginInsertColumns({}, old, cols - 1);
        // With a source set this is the header line alone.
        for (auto &line : cells_)
            line.resize(size_t(cols));
        cols_ = cols;
        endInsertColumns();
    } else if (cols < old) {
        beginRemoveColumns({}, cols, old - 1);
        for (auto &line : cells_)
            line.resize(size_t(cols));
        cols_ = cols;
        endRemoveColumns();
    }
}

void StringGridModel::markDirty(int col, int row)
{
    if (row == 0) {
        headerLeft_ = std::min(headerLeft_, col);
        headerRight_ = std::max(headerRight_, col);
    } else {
        top_ = std::min(top_, row);
        bottom_ = std::max(bottom_, row);
        left_ = std::min(left_, col);
        right_ = std::max(right_, col);
    }
    if (!flushQueued_) {
        flushQueued_ = true;
        // Tied to this object, so Qt drops the call if the model is destroyed first.
        QMetaObject::invokeMethod(
            this, [this] { flush(); }, Qt::QueuedConnection);
    }
}

void StringGridModel::flush()
{
    flushQueued_ = false;
    const int lastRow = gridRows() - 1;
    const int lastCol = cols_ - 1;
    // Rows or columns may have gone since the writes: the far edges are clipped, and a rectangle
    // wholly outside is not announced.
    if (top_ <= bottom_ && top_ <= lastRow && left_ <= lastCol) {
        emit dataChanged(index(top_ - 1, left_), index(std::min(bottom_, lastRow) - 1, std::min(right_, lastCol)),
                         {Qt::DisplayRole, Qt::EditRole});
    }
    if (headerLeft_ <= headerRight_ && headerLeft_ <= lastCol)
        emit headerDataChanged(Qt::Horizontal, headerLeft_, std::min(headerRight_, lastCol));
    // Start past end means empty, so the next write sets both bounds.
    top_ = left_ = headerLeft_ = INT_MAX;
    bottom_ = right_ = headerRight_ = -1;
}

} // namespace ui
