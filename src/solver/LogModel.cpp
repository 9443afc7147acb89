#include "solver/LogModel.h"

#include <algorithm>

#include "state/CheckedInt.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace solver {

TeachingRun Teaching;
StepLogModel RunLog;

void StepLogModel::start(std::int32_t m, std::int32_t n, bool manyBlocks)
{
    const std::size_t budgetBytes = budget_;
    clear();
    m_ = m;
    n_ = n;
    // The pass record takes a sixteenth of the budget, the blocks the rest.
    const std::size_t passBytes = budgetBytes / 16;
    passCap_ = manyBlocks ? passBytes / sizeof(PivotMark) : PlainRunPasses;
    const std::size_t cells = std::size_t(m + 1) * std::size_t(n + 1);
    // Two allocations a block, each with the allocator's own few words.
    const std::size_t blockBytes =
        sizeof(LogBlock) + cells * sizeof(state::Extended) + std::size_t(m) * sizeof(std::int32_t) + 64;
    const std::size_t blocks = std::max<std::size_t>(2, (budgetBytes - passBytes) / blockBytes);
    headCap_ = blocks / 2;
    tailCap_ = blocks - headCap_;
}

void StepLogModel::clear()
{
    const std::int32_t rows = rowCount();
    head_.clear();
    tail_.clear();
    leftOut_ = 0;
    passes_.clear();
    passesComplete_ = true;
    m_ = n_ = 0;
    if (rows > 0) noteChanged(1);
}

void StepLogModel::append(std::int32_t step)
{
    const auto &P = state::Problem;
    if (m_ != P.EquationCount || n_ != P.VariableCount) start(P.EquationCount, P.VariableCount, Teaching.on());
    LogBlock b;
    if (head_.size() >= headCap_ && tail_.size() >= tailCap_) {
        // The budget is full: the oldest of the latest blocks makes room,
        // and its storage is used again.
        b = std::move(tail_.front());
        tail_.pop_front();
        ++leftOut_;
        noteChanged(headRows() + 1);
    }
    b.step = step;
    b.pivot = {};
    b.basis.resize(std::size_t(m_));
    for (std::int32_t i = 1; i <= m_; ++i)
        b.basis[std::size_t(i - 1)] = P.Basis[i];
    const std::int32_t width = state::addChecked(n_, 1);
    b.values.resize(std::size_t(m_ + 1) * std::size_t(width));
    auto out = b.values.begin();
    for (std::int32_t r = 1; r <= m_ + 1; ++r)
        out = std::copy_n(P.WorkTable.rowRun(r, 1, width), width, out);

    const std::int32_t firstNewRow = rowCount() + 1;
    if (head_.size() < headCap_ && tail_.empty())
        head_.push_back(std::move(b));
    else
        tail_.push_back(std::move(b));
    noteChanged(firstNewRow);
}

void StepLogModel::recordPass(std::int32_t step, PivotMark pivot)
{
    if (pivot.row != 0) {
        if (passes_.size() < passCap_ && passesComplete_)
            passes_.push_back(pivot);
        else
            passesComplete_ = false;
    }
    if (holds(step)) markLatest(pivot);
}

void StepLogModel::markLatest(PivotMark pivot)
{
    if (blockCount() == 0) return;
    LogBlock &last = tail_.empty() ? head_.back() : tail_.back();
    if (last.pivot == pivot) return;
    last.pivot = pivot;
    noteChanged(rowCount() - m_ - 1); // the latest block's header row
}

bool StepLogModel::holds(std::int32_t step) const
{
    if (blockCount() == 0) return false;
    return (tail_.empty() ? head_.back() : tail_.back()).step == step;
}

const LogBlock &StepLogModel::block(std::size_t i) const
{
    return i < head_.size() ? head_[i] : tail_[i - head_.size()];
}

std::int32_t StepLogModel::headRows() const
{
    const auto blocks = std::int32_t(head_.size());
    return blocks == 0 ? 0 : blocks * (m_ + 3) - 1;
}

std::int32_t StepLogModel::leftOutRow() const { return leftOut_ > 0 ? headRows() + 2 : 0; }

std::int32_t StepLogModel::rowCount() const
{
    return headRows() + (leftOut_ > 0 ? 2 : 0) + std::int32_t(tail_.size()) * (m_ + 3);
}

LogRow StepLogModel::row(std::int32_t row) const
{
    const std::int32_t stride = m_ + 3; // a block and the blank row after it
    LogRow out;
    if (row < 1 || row > rowCount()) return out;
    const std::int32_t head = headRows();
    std::size_t index = 0;
    std::int32_t offset = 0; // 0 the header, 1..m+1 the table, m+2 the blank row after
    if (row <= head) {
        index = std::size_t((row - 1) / stride);
        offset = (row - 1) % stride;
    } else {
        std::int32_t rest = row - head - 1; // from the blank row after the first blocks
        if (leftOut_ > 0) {
            if (rest == 1) {
                out.kind = LogRow::Kind::LeftOut;
                return out;
            }
            rest -= 2;
        }
        if (rest < 0) return out; // blank
        index = head_.size() + std::size_t(rest / stride);
        offset = rest % stride - 1;
        if (offset < 0) return out; // blank
    }
    if (offset > m_ + 1) return out;
    out.block = &block(index);
    out.kind = offset == 0 ? LogRow::Kind::Header : LogRow::Kind::Table;
    out.tableRow = offset;
    return out;
}

std::int32_t StepLogModel::takeFirstChangedRow()
{
    const std::int32_t row = firstChanged_;
    firstChanged_ = 0;
    return row;
}

void StepLogModel::noteChanged(std::int32_t row)
{
    if (row < 1) row = 1;
    if (firstChanged_ == 0 || row < firstChanged_) firstChanged_ = row;
}

std::string logCellText(const StepLogModel &log, std::int32_t col, std::int32_t row)
{
    const LogRow r = log.row(row);
    const std::int32_t m = log.equations();
    switch (r.kind) {
    case LogRow::Kind::Blank: return {};
    case LogRow::Kind::LeftOut: return col == 0 ? leftOutText(log.leftOut()) : std::string();
    case LogRow::Kind::Header: return col == 0 ? "Крок " + state::integerToText(r.block->step) + ":" : std::string();
    case LogRow::Kind::Table:
        if (col == 0)
            return r.tableRow <= m ? state::variableName(r.block->basis[std::size_t(r.tableRow - 1)]) : "L(x)";
        if (col > log.variables() + 1) return {};
        return state::numberToText(r.block->value(r.tableRow, col, log.variables()));
    }
    return {};
}

std::string leftOutText(std::int64_t steps) { return "Пропущено кроків: " + std::to_string(steps); }

} // namespace solver
