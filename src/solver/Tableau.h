#pragma once
// A simplex table inside a fixed table of any capacity, as the kernels see
// it: equation rows 1..m, objective rows m+1..m+objectiveRows (one row, or
// two when the objective's entries are a + b·M: the a parts, then the b
// parts), variable columns 1..n and the free terms in column n+1, and the
// basis of the equations. Every element is reached through the table's own
// checked ranges.
#include <cstdint>

#include "state/CheckedInt.h"
#include "state/Extended.h"
#include "state/ProblemState.h"
#include "state/Tables.h"

namespace solver {

class Tableau {
public:
    template <int Rows, int Cols>
    Tableau(state::Table<Rows, Cols> &table, state::BasisArray &basis, std::int32_t m, std::int32_t n,
            std::int32_t objectiveRows = 1)
        : first_(table.rowRun(1, 1, Cols)), capRows_(Rows), capCols_(Cols), basis_(&basis), m_(m), n_(n),
          objectiveRows_(objectiveRows)
    {}

    std::int32_t m() const { return m_; }
    std::int32_t n() const { return n_; }
    std::int32_t objectiveRows() const { return objectiveRows_; }
    std::int32_t objectiveRow() const { return state::addChecked(m_, 1); }
    std::int32_t lastRow() const { return state::addChecked(m_, objectiveRows_); }
    std::int32_t freeTerm() const { return state::addChecked(n_, 1); }
    state::BasisArray &basis() const { return *basis_; }

    state::Extended &operator()(std::int32_t r, std::int32_t c) const
    {
        check(r, c);
        return first_[index(r, c)];
    }
    // The elements [r, firstCol..lastCol] as one run, checked once.
    state::Extended *rowRun(std::int32_t r, std::int32_t firstCol, std::int32_t lastCol) const
    {
        check(r, firstCol);
        check(r, lastCol);
        return first_ + index(r, firstCol);
    }

private:
    void check(std::int32_t r, std::int32_t c) const
    {
        if (r < 1 || r > capRows_ || c < 1 || c > capCols_) [[unlikely]]
            state::raiseRangeError();
    }
    std::ptrdiff_t index(std::int32_t r, std::int32_t c) const { return std::ptrdiff_t(r - 1) * capCols_ + (c - 1); }

    state::Extended *first_;
    std::int32_t capRows_;
    std::int32_t capCols_;
    state::BasisArray *basis_;
    std::int32_t m_;
    std::int32_t n_;
    std::int32_t objectiveRows_;
};

// Problem.WorkTable and Problem.Basis for m equations and n variables.
Tableau workTableau();

} // namespace solver
