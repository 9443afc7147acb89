#include "ui/fractions/FractionLog.h"

#include <QFontMetrics>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "exact/AnyBasisReplay.h"
#include "exact/Replay.h"
#include "solver/LogModel.h"
#include "ui/Look.h"
#include "ui/controls/StringGrid.h"
#include "ui/fractions/Marks.h"
#include "ui/teaching/StepLogRows.h"

namespace ui {

namespace {

QString text(const std::string &utf8) { return QString::fromStdString(utf8); }

// The grid's own cells: the fractions written into the blocks' rows, the
// texts they replaced kept to put back, and the rows under the log appended
// to the grid.
class PlainLog final : public FractionLog {
public:
    explicit PlainLog(StringGrid &grid) : FractionLog(grid) {}

    bool current() const override { return dynamic_cast<StepLogRows *>(grid_.rowSource()) == nullptr; }
    bool isOfSize(int, int) const override { return true; }

    std::vector<std::int32_t> loggedSteps() override
    {
        // The grid's cells hold the run's log block for block, at the rows
        // the log gives them.
        const solver::StepLogModel &log = solver::RunLog;
        blocks_.clear();
        std::vector<std::int32_t> steps;
        for (std::size_t i = 0; i < log.blockCount() && log.headerRow(i) < grid_.rowCount(); ++i) {
            blocks_.push_back({log.block(i).step, log.headerRow(i)});
            steps.push_back(log.block(i).step);
        }
        return steps;
    }

    std::vector<exact::LoggedBlock> loggedBlocks(std::size_t) override { return {}; }

    void show(exact::ReplayResult &replayed, int m, int n) override
    {
        for (const Block &block : blocks_) {
            const auto table = std::find_if(replayed.tables.begin(), replayed.tables.end(),
                                            [&](const exact::StepTable &t) { return t.step == block.step; });
            if (table == replayed.tables.end()) continue; // the replay stopped short of it: the block stays decimal
            for (int i = 0; i <= m; ++i) {
                const int row = block.header + 1 + i;
                for (int c = 1; c <= n + 1; ++c) {
                    const std::size_t k = std::size_t(i) * std::size_t(n + 1) + std::size_t(c - 1);
                    const QString fraction = text(table->texts[k]);
                    setCell(c, row, fraction);
                    if (table->marked[k]) marks_[{c, row}] = markTip(table->extended[k], fraction);
                }
            }
        }
        widenColumns(1, n + 1);
    }

    QString markAt(int col, int row) const override
    {
        const auto it = marks_.find({col, row});
        return it == marks_.end() ? QString() : it->second;
    }

    int appendRows(const std::vector<QString> &texts) override
    {
        removeAppendedRows();
        baseRows_ = grid_.rowCount();
        grid_.setRowCount(baseRows_ + 1 + int(texts.size())); // a blank row first, as between blocks
        grid_.clearRow(baseRows_);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const int row = baseRows_ + 1 + int(i);
            grid_.clearRow(row);
            grid_.setCellText(0, row, texts[i]);
        }
        return baseRows_ + 1;
    }

    void removeAppendedRows() override
    {
        if (baseRows_ < 0) return;
        grid_.clearSpans();
        grid_.setRowCount(baseRows_);
        baseRows_ = -1;
    }

protected:
    void restoreTexts() override
    {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
            grid_.setCellText(it->col, it->row, it->text);
        saved_.clear();
        marks_.clear();
    }

private:
    struct Block {
        std::int32_t step;
        int header; // grid row of the block's header
    };
    struct SavedCell {
        int col;
        int row;
        QString text;
    };

    void setCell(int col, int row, const QString &value)
    {
        saved_.push_back({col, row, grid_.cellText(col, row)});
        grid_.setCellText(col, row, value);
    }

    // Each column as wide as its widest kept cell's new text needs.
    void widenColumns(int firstCol, int lastCol)
    {
        const QFontMetrics metrics(grid_.font());
        for (int c = firstCol; c <= lastCol; ++c) {
            int wanted = 0;
            for (const SavedCell &cell : saved_)
                if (cell.col == c)
                    wanted =
                        std::max(wanted, metrics.horizontalAdvance(grid_.cellText(c, cell.row)) + look::cellTextRoom);
            widen(c, wanted);
        }
    }

    std::vector<Block> blocks_;
    std::vector<SavedCell> saved_;
    std::map<std::pair<int, int>, QString> marks_; // (col, row) -> tooltip
    int baseRows_ = -1;                            // the row count before rows were appended
};

// The replay's tables over a teaching log, found by step (a plain run's
// blocks) or by block (a run from any basis, whose steps repeat across its
// phases), and its rows after the log.
struct Overlay final : LogOverlay {
    std::int32_t n = 0;
    bool byBlock = false;
    std::vector<exact::StepTable> tables;
    std::unordered_map<std::int32_t, std::size_t> byKey;
    std::vector<QString> extra;

    void take(std::vector<exact::StepTable> &&replayed, std::int32_t variables)
    {
        n = variables;
        tables = std::move(replayed);
        byBlock = !tables.empty() && tables.front().block >= 0;
        for (std::size_t i = 0; i < tables.size(); ++i)
            byKey.emplace(byBlock ? tables[i].block : tables[i].step, i);
    }
    const exact::StepTable *table(const solver::LogBlock &block) const
    {
        const auto it = byKey.find(byBlock ? block.serial : block.step);
        return it == byKey.end() ? nullptr : &tables[it->second];
    }
    std::size_t at(int tableRow, int col) const
    {
        return std::size_t(tableRow - 1) * std::size_t(n + 1) + std::size_t(col - 1);
    }
    QString cellText(const solver::LogBlock &block, int tableRow, int col) const override
    {
        const exact::StepTable *t = table(block);
        return t ? text(t->texts[at(tableRow, col)]) : QString();
    }
    int extraRows() const override { return int(extra.size()); }
    QString extraRow(int i) const override { return extra[std::size_t(i)]; }
};

// A teaching log: its blocks as kept, the fractions an overlay over them.
class TeachingLog final : public FractionLog {
public:
    TeachingLog(StringGrid &grid, StepLogRows &rows) : FractionLog(grid), rows_(rows) {}

    bool current() const override { return dynamic_cast<StepLogRows *>(grid_.rowSource()) == &rows_; }
    bool isOfSize(int equations, int variables) const override
    {
        return rows_.log().equations() == equations && rows_.log().variables() == variables;
    }

    std::vector<std::int32_t> loggedSteps() override
    {
        // Those left out by its budget are not among them.
        const solver::StepLogModel &log = rows_.log();
        std::vector<std::int32_t> steps;
        steps.reserve(log.blockCount());
        for (std::size_t i = 0; i < log.blockCount(); ++i)
            steps.push_back(log.block(i).step);
        return steps;
    }

    std::vector<exact::LoggedBlock> loggedBlocks(std::size_t maxBytes) override
    {
        const solver::StepLogModel &log = rows_.log();
        std::vector<exact::LoggedBlock> blocks;
        std::size_t bytes = 0;
        for (std::size_t i = 0; i < log.blockCount(); ++i) {
            const solver::LogBlock &b = log.block(i);
            bytes += (b.values.size() + b.mValues.size()) * sizeof(long double);
            if (bytes > maxBytes) break; // the fractions of the rest would not be kept either
            blocks.push_back({b.serial, b.step, b.values, b.mValues});
        }
        return blocks;
    }

    void show(exact::ReplayResult &replayed, int m, int n) override
    {
        overlay_ = std::make_unique<Overlay>();
        overlay_->take(std::move(replayed.tables), n);
        showOverlay();
        // Each column as wide as its longest fraction needs; the digits of
        // one font are of one width, so the longest text is the widest.
        for (int c = 1; c <= n + 1; ++c) {
            const std::string *longest = nullptr;
            for (const exact::StepTable &t : overlay_->tables)
                for (int r = 1; r <= m + 1; ++r) {
                    const std::string &s = t.texts[overlay_->at(r, c)];
                    if (!longest || s.size() > longest->size()) longest = &s;
                }
            if (longest) widen(c, QFontMetrics(grid_.font()).horizontalAdvance(text(*longest)) + look::cellTextRoom);
        }
    }

    QString markAt(int col, int row) const override
    {
        if (!overlay_) return {};
        const solver::StepLogModel &log = rows_.log();
        const solver::LogRow r = log.row(row);
        if (r.kind != solver::LogRow::Kind::Table || col < 1 || col > log.variables() + 1) return {};
        const exact::StepTable *t = overlay_->table(*r.block);
        const std::size_t k = overlay_->at(r.tableRow, col);
        return t && t->marked[k] ? markTip(t->extended[k], text(t->texts[k])) : QString();
    }

    int appendRows(const std::vector<QString> &texts) override
    {
        // The rows are the overlay's, after the log's own; changed in place,
        // so that a progress row is rewritten, not removed and added again.
        if (!overlay_) overlay_ = std::make_unique<Overlay>();
        overlay_->extra.assign(1, QString()); // a blank row first, as between blocks
        overlay_->extra.insert(overlay_->extra.end(), texts.begin(), texts.end());
        showOverlay();
        return rows_.log().rowCount() + 2;
    }

    void removeAppendedRows() override
    {
        if (!overlay_ || overlay_->extra.empty()) return;
        overlay_->extra.clear();
        if (overlay_->tables.empty()) // a progress row alone: the log is itself again
            dropOverlay();
        else
            showOverlay();
    }

protected:
    void restoreTexts() override
    {
        if (overlay_) dropOverlay();
    }

private:
    // The teaching log shows the overlay's state now.
    void showOverlay()
    {
        rows_.setOverlay(overlay_.get());
        grid_.rowSourceChanged();
        grid_.rowCount(); // now, not at the next repaint
    }
    // The teaching log without the overlay, which is gone.
    void dropOverlay()
    {
        overlay_.reset();
        showOverlay(); // the log alone
    }

    StepLogRows &rows_;
    std::unique_ptr<Overlay> overlay_;
};

} // namespace

std::unique_ptr<FractionLog> FractionLog::of(StringGrid &grid)
{
    if (auto *rows = dynamic_cast<StepLogRows *>(grid.rowSource())) return std::make_unique<TeachingLog>(grid, *rows);
    if (grid.rowSource()) return nullptr; // rows of some other kind
    return std::make_unique<PlainLog>(grid);
}

void FractionLog::restore()
{
    restoreTexts();
    // Newest first, so that a column widened twice gets its first width back;
    // a column the user has resized since keeps the user's width.
    for (auto it = savedWidths_.rbegin(); it != savedWidths_.rend(); ++it)
        if (grid_.colWidth(it->col) == it->set) grid_.setColWidth(it->col, it->before);
    savedWidths_.clear();
}

void FractionLog::widen(int col, int wanted)
{
    if (wanted > grid_.colWidth(col)) {
        const int before = grid_.colWidth(col);
        grid_.setColWidth(col, std::min(wanted, look::maxFractionColumn));
        savedWidths_.push_back({col, before, grid_.colWidth(col)});
    }
}

} // namespace ui
