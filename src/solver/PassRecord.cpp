/*
 * Starts the replay record of a run and hands parts of it out as plain lists. Both ways of
 * starting go through takeProblem first, which copies the problem and empties the pass list, and
 * then lay down the basis that their run begins from. Nothing here adds a pass: that happens
 * later, while the search runs.
 */
#include "solver/PassRecord.h"

#include <algorithm>

#include "state/CheckedInt.h"

namespace solver {

PassRecord Passes;

void PassRecord::takeProblem()
{
    // The copy goes to row m+1 and column n+1, so the objective row and the free terms are kept
    // with the equations.
    const auto &P = state::Problem;
    ++run_;
    m_ = P.EquationCount;
    n_ = P.VariableCount;
    const std::int32_t lastRow = state::addChecked(m_, 1);
    const std::int32_t freeTerm = state::addChecked(n_, 1);
    for (std::int32_t r = 1; r <= lastRow; ++r)
        for (std::int32_t c = 1; c <= freeTerm; ++c)
            table_(r, c) = P.SrcTable(r, c);
    width_ = freeTerm;
    artificials_ = 0;
    count_ = 0;
    made_ = 0;
    overflowed_ = false;
}

std::vector<state::Extended> PassRecord::tableRows(std::int32_t columns) const
{
    std::vector<state::Extended> rows;
    rows.reserve(std::size_t(m_ + 1) * std::size_t(columns));
    for (std::int32_t r = 1; r <= m_ + 1; ++r)
        for (std::int32_t c = 1; c <= columns; ++c)
            rows.push_back(table_(r, c));
    return rows;
}

std::vector<std::int32_t> PassRecord::basisList() const
{
    std::vector<std::int32_t> list;
    for (std::int32_t i = 1; i <= m_; ++i)
        list.push_back(basis_[i]);
    return list;
}

void PassRecord::startRun()
{
    const auto &P = state::Problem;
    takeProblem();
    kind_ = RunKind::Plain;
    const std::int32_t lastRow = state::addChecked(m_, 1);
    const std::int32_t freeTerm = state::addChecked(n_, 1);
    for (std::int32_t i = 1; i <= m_; ++i) {
        basis_[i] = P.Basis[i];
        // Widens the record to the largest basic variable: with n = 3 and Basis = (5, 2) width_
        // goes from 4 to 5, and the loop below fetches column 5 from WorkTable, since SrcTable was
        // copied only up to column 4.
        width_ = std::max(width_, P.Basis[i]);
    }
    for (std::int32_t r = 1; r <= lastRow; ++r)
        for (std::int32_t i = 1; i <= m_; ++i)
            if (P.Basis[i] > freeTerm) table_(r, P.Basis[i]) = P.WorkTable(r, P.Basis[i]);
}

void PassRecord::startOtherRun(RunKind kind, Direction direction, const state::BasisArray &basis,
                               std::int32_t artificials)
{
    takeProblem();
    kind_ = kind;
    // A plain run gets its direction later, from startSearch; this run has it set at once.
    direction_ = direction;
    artificials_ = artificials;
    for (std::int32_t i = 1; i <= m_; ++i)
        basis_[i] = basis[i];
}

} // namespace solver
