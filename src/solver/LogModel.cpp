/*
 * Stores a run's tables as numeric blocks within a memory budget and maps them to grid rows and
 * cell texts on demand. Both append methods take a block from newBlock, fill it and hand it to
 * push, which places it in head_ until that is full and in tail_ afterwards. Row numbers are not
 * stored but worked out from the sizes of the two containers, so each change also notes the first
 * grid row it touches. The append that takes a Tableau relies on an earlier start for the log's
 * dimensions, while the other one restarts the log itself when they differ.
 */
#include "solver/LogModel.h"

#include <algorithm>

#include "solver/MNumber.h"
#include "solver/Tableau.h"
#include "state/CheckedInt.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace solver {

TeachingRun Teaching;
StepLogModel RunLog;

void StepLogModel::start(std::int32_t m, std::int32_t n, std::int32_t artificials)
{
    const std::size_t budgetBytes = budget_;
    clear();
    m_ = m;
    n = state::addChecked(n, artificials);
    n_ = n;
    artificials_ = artificials;
    // The blocks take fifteen sixteenths of the budget; the rest is a margin
    // for what the estimate of a block below leaves out.
    const std::size_t margin = budgetBytes / 16;
    const std::size_t cells = std::size_t(m + 1) * std::size_t(n + 1);
    // Two allocations a block, each with the allocator's own few words.
    const std::size_t blockBytes =
        sizeof(LogBlock) + cells * sizeof(state::Extended) + std::size_t(m) * sizeof(std::int32_t) + 64;
    // At least two blocks, so that head and tail can each hold one. The default budget leaves
    // 251658240 bytes after the margin; at 10000 bytes a block that is 25165 blocks, 12582 first
    // and 12583 latest.
    const std::size_t blocks = std::max<std::size_t>(2, (budgetBytes - margin) / blockBytes);
    headCap_ = blocks / 2;
    tailCap_ = blocks - headCap_;
}

void StepLogModel::clear()
{
    // Counted before the containers and m_ are reset, since the count depends on them. An already
    // empty log reports no change.
    const std::int32_t rows = rowCount();
    head_.clear();
    tail_.clear();
    leftOut_ = 0;
    blocksMade_ = 0;
    m_ = n_ = artificials_ = 0;
    if (rows > 0) noteChanged(1);
}

// The result refers to spare_, so it must be filled and pushed before the next call. A reused
// block still holds old numbers in basis and values; the caller has to overwrite every element.
LogBlock &StepLogModel::newBlock(std::int32_t step)
{
    LogBlock &b = spare_;
    if (head_.size() >= headCap_ && tail_.size() >= tailCap_) {
        // The budget is full: the oldest of the latest blocks makes room,
        // and its storage is used again.
        b = std::move(tail_.front());
        tail_.pop_front();
        ++leftOut_;
        // Everything below the first blocks shifts or changes its text: the left-out row appears
        // or its count grows, and the latest blocks move up.
        noteChanged(headRows() + 1);
    }
    b.step = step;
    b.serial = blocksMade_++;
    b.pivot = {};
    b.stage = Stage::Plain;
    b.note.clear();
    b.mValues.clear();
    b.basis.resize(std::size_t(m_));
    b.values.resize(std::size_t(m_ + 1) * std::size_t(n_ + 1));
    return b;
}

// Expects the block from newBlock, which has already made room; nothing is dropped here.
void StepLogModel::push(LogBlock &&b)
{
    const std::int32_t firstNewRow = rowCount() + 1;
    // Once the tail has a block, new ones must follow it there, or the display order would break.
    if (head_.size() < headCap_ && tail_.empty())
        head_.push_back(std::move(b));
    else
        tail_.push_back(std::move(b));
    // b is normally spare_ itself, now moved from; a fresh block puts it back into a known state.
    spare_ = LogBlock();
    noteChanged(firstNewRow);
}

void StepLogModel::append(std::int32_t step)
{
    const auto &P = state::Problem;
    // A log of another shape, or one with artificial columns, is emptied and restarted here. It
    // has to happen before newBlock, which sizes the block by m_ and n_.
    if (m_ != P.EquationCount || n_ != P.VariableCount || artificials_ != 0) start(P.EquationCount, P.VariableCount);
    LogBlock &b = newBlock(step);
    for (std::int32_t i = 1; i <= m_; ++i)
        b.basis[std::size_t(i - 1)] = P.Basis[i];
    const std::int32_t width = state::addChecked(n_, 1);
    auto out = b.values.begin();
    for (std::int32_t r = 1; r <= m_ + 1; ++r)
        out = std::copy_n(P.WorkTable.rowRun(r, 1, width), width, out);
    push(std::move(b));
}

void StepLogModel::append(std::int32_t step, const Tableau &t, Stage stage, std::string note)
{
    LogBlock &b = newBlock(step);
    b.stage = stage;
    b.note = std::move(note);
    for (std::int32_t i = 1; i <= m_; ++i)
        b.basis[std::size_t(i - 1)] = t.basis()[i];
    // The variables, the artificial columns (a basic one's unit column),
    // then b.
    const std::int32_t columns = t.n();
    const std::size_t width = std::size_t(n_ + 1);
    // Widens a table row to the log's layout. With 3 table columns and 2 artificials, n_ is 5:
    // elements 0..2 are copied, 3..4 zeroed and b goes to element 5. If the row's basis entry is
    // 5, element 4 becomes 1. The test r <= m_ comes first because objective rows have no basis
    // entry.
    auto copyRow = [&](std::int32_t r, state::Extended *out) {
        const state::Extended *in = t.rowRun(r, 1, state::addChecked(columns, 1));
        std::copy_n(in, columns, out);
        std::fill(out + columns, out + n_, state::Extended(0));
        if (r <= m_ && t.basis()[r] > columns && t.basis()[r] <= n_) out[t.basis()[r] - 1] = 1;
        out[n_] = in[columns];
    };
    for (std::int32_t r = 1; r <= m_ + 1; ++r)
        copyRow(r, &b.values[std::size_t(r - 1) * width]);
    if (t.objectiveRows() > 1) {
        b.mValues.resize(width);
        copyRow(state::addChecked(m_, 2), b.mValues.data());
    }
    push(std::move(b));
}

void StepLogModel::markPass(std::int32_t step, PivotMark pivot)
{
    // A pass whose step is not the latest logged one leaves no mark, so the pivot cannot land on
    // another step's table.
    if (holds(step)) markLatest(pivot);
}

void StepLogModel::markLatest(PivotMark pivot)
{
    if (blockCount() == 0) return;
    LogBlock &last = tail_.empty() ? head_.back() : tail_.back();
    // Marking the same pivot again reports no change, which spares a needless redraw.
    if (last.pivot == pivot) return;
    last.pivot = pivot;
    // A block takes m + 2 rows and the latest one ends at rowCount(): with m = 2 and a single
    // block, 4 - 2 - 1 = 1.
    noteChanged(rowCount() - m_ - 1); // the latest block's header row
}

bool StepLogModel::holds(std::int32_t step) const
{
    if (blockCount() == 0) return false;
    return latest().step == step;
}

void StepLogModel::setLatestNote(std::string note)
{
    if (blockCount() == 0) return;
    (tail_.empty() ? head_.back() : tail_.back()).note = std::move(note);
    noteChanged(rowCount() - m_ - 1); // the latest block's header row
}

// With 3 latest blocks after a gap, two can go but not three, although the first blocks are still
// there.
bool StepLogModel::canRemove(std::size_t count) const
{
    // The first of the latest blocks follows the left-out ones: the table
    // before it is gone.
    return blockCount() > count && (leftOut_ == 0 || tail_.size() > count);
}

void StepLogModel::removeLatest()
{
    if (blockCount() == 0) return;
    // Found before the block goes, while its index is still valid.
    const std::int32_t header = headerRow(blockCount() - 1);
    if (!tail_.empty())
        tail_.pop_back();
    else
        head_.pop_back();
    // The next block logged takes over this serial, so serials stay consecutive. leftOut_ is
    // unchanged: blocks dropped for the budget do not come back.
    --blocksMade_;
    noteChanged(header - 1); // from the blank row before it: the grid is cut there
}

const LogBlock &StepLogModel::block(std::size_t i) const
{
    return i < head_.size() ? head_[i] : tail_[i - head_.size()];
}

std::int32_t StepLogModel::headRows() const
{
    const auto blocks = std::int32_t(head_.size());
    // The last block has no blank row counted after it: 3 blocks with m = 2 take 3 * 5 - 1 = 14
    // rows.
    return blocks == 0 ? 0 : blocks * (m_ + 3) - 1;
}

std::int32_t StepLogModel::headerRow(std::size_t i) const
{
    const std::int32_t stride = m_ + 3; // a block and the blank row after it
    if (i < head_.size()) return std::int32_t(i) * stride + 1;
    // After the first blocks: a blank row, the left-out row and its blank
    // row when some were left out, then a blank row before each block.
    const auto j = std::int32_t(i - head_.size());
    // With m = 2, 3 first blocks and some left out, rows 15 to 17 are blank, left-out and blank,
    // and the first of the latest blocks has its header in row 14 + 2 + 0 + 2 = 18. row() inverts
    // this, so the two must change together.
    return headRows() + (leftOut_ > 0 ? 2 : 0) + j * stride + 2;
}

std::int32_t StepLogModel::leftOutRow() const { return leftOut_ > 0 ? headRows() + 2 : 0; }

std::optional<FinalPoint> StepLogModel::finalPoint(std::int32_t count) const
{
    if (blockCount() == 0) return std::nullopt;
    const LogBlock &last = latest();
    FinalPoint point{std::vector<state::Extended>(std::size_t(std::max(count, 0)), 0.0L),
                     last.value(m_ + 1, n_ + 1, n_)};
    for (std::int32_t i = 1; i <= m_; ++i) {
        const std::int32_t k = last.basis[std::size_t(i - 1)];
        // Skips removed equations (0), artificial variables and variables past count; what is
        // skipped or not basic keeps the value 0.
        if (k >= 1 && k <= realVariables() && k <= count) point.x[std::size_t(k - 1)] = last.value(i, n_ + 1, n_);
    }
    return point;
}

std::int32_t StepLogModel::rowCount() const
{
    // Each of the latest blocks counts the blank row before it, hence m_ + 3 with nothing taken
    // off.
    return headRows() + (leftOut_ > 0 ? 2 : 0) + std::int32_t(tail_.size()) * (m_ + 3);
}

// Rows outside the log come back as Blank. The block pointer in the result points into the log's
// own storage, so use it before the log changes.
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
        // Here the blank row leads each stride, so -1 means blank. In the example at headerRow,
        // row 18 gives rest = 3, then 1 after the gap's two rows, and offset 0: a header.
        offset = rest % stride - 1;
        if (offset < 0) return out; // blank
    }
    // Reached only among the first blocks, where the blank row ends the stride.
    if (offset > m_ + 1) return out;
    out.block = &block(index);
    out.kind = offset == 0 ? LogRow::Kind::Header : LogRow::Kind::Table;
    out.tableRow = offset;
    return out;
}

// Reading resets the mark, so a second reader would miss the change.
std::int32_t StepLogModel::takeFirstChangedRow()
{
    const std::int32_t row = firstChanged_;
    firstChanged_ = 0;
    return row;
}

void StepLogModel::noteChanged(std::int32_t row)
{
    // 0 stands for no change, so a row below 1 is raised to 1; removeLatest passes 0 when the only
    // block goes.
    if (row < 1) row = 1;
    if (firstChanged_ == 0 || row < firstChanged_) firstChanged_ = row;
}

std::string blockTitle(const LogBlock &block)
{
    const std::string step = "Крок " + state::integerToText(block.step);
    switch (block.stage) {
    case Stage::Plain: return step + ":";
    case Stage::PhaseOne: return step + " (етап 1):";
    case Stage::PhaseTwo: return step + " (етап 2):";
    case Stage::MMethod: return step + " (М-метод):";
    case Stage::Dual: return step + " (двоїстий симплекс-метод):";
    }
    return {};
}

std::string artificialName(std::int32_t j)
{
    std::string name = "R";
    name += state::integerToText(j);
    return name;
}

std::string basisLabel(std::int32_t k, std::int32_t realVariables, std::int32_t artificials)
{
    // Only a log with artificial columns treats 0 and numbers past the variables specially. With 4
    // variables, k = 6 reads R2.
    if (artificials > 0) {
        if (k == 0) return "—";
        if (k > realVariables) return artificialName(k - realVariables);
    }
    return state::variableName(k);
}

std::string logColumnTitle(const StepLogModel &log, std::int32_t col)
{
    // variables() includes the artificial columns: with 4 variables and 2 artificials, columns 5
    // and 6 are R1 and R2, and 7 is b.
    if (col > log.variables()) return "b";
    if (col > log.realVariables()) return artificialName(col - log.realVariables());
    return state::variableName(col);
}

std::string logCellText(const StepLogModel &log, std::int32_t col, std::int32_t row)
{
    const LogRow r = log.row(row);
    const std::int32_t m = log.equations();
    switch (r.kind) {
    case LogRow::Kind::Blank: return {};
    case LogRow::Kind::LeftOut: return col == 0 ? leftOutText(log.leftOut()) : std::string();
    case LogRow::Kind::Header:
        if (col == 0) return blockTitle(*r.block);
        return col == 1 ? r.block->note : std::string();
    case LogRow::Kind::Table: {
        const LogBlock &b = *r.block;
        // -1 marks the objective row and keeps it apart from 0, a removed equation.
        const std::int32_t k = r.tableRow <= m ? b.basis[std::size_t(r.tableRow - 1)] : -1;
        if (col == 0) {
            if (k >= 0) return basisLabel(k, log.realVariables(), log.artificials());
            return b.stage == Stage::PhaseOne ? "W(x)" : state::ObjectiveLabel;
        }
        if (col > log.variables() + 1) return {};
        // Tested after the label column, so a removed equation still shows its dash while its
        // values stay empty.
        if (k == 0 && log.artificials() > 0) return {}; // a removed equation
        if (col > log.realVariables() && col <= log.variables()
            && std::find(b.basis.begin(), b.basis.end(), col) == b.basis.end())
            return {}; // an artificial column once its variable has left the basis
        // The objective entry is shown as a pair, its plain part from values and its M part from
        // the same column of mValues.
        if (k < 0 && !b.mValues.empty())
            return mNumberText({b.value(r.tableRow, col, log.variables()), b.mValues[std::size_t(col - 1)]});
        return state::numberToText(b.value(r.tableRow, col, log.variables()));
    }
    }
    return {};
}

std::string leftOutText(std::int64_t steps) { return "Пропущено кроків: " + std::to_string(steps); }

} // namespace solver
