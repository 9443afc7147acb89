#include "solver/PassRecord.h"

#include <algorithm>

#include "state/CheckedInt.h"

namespace solver {

PassRecord Passes;

void PassRecord::startRun()
{
    const auto &P = state::Problem;
    ++run_;
    m_ = P.EquationCount;
    n_ = P.VariableCount;
    const std::int32_t lastRow = state::addChecked(m_, 1);
    const std::int32_t freeTerm = state::addChecked(n_, 1);
    width_ = freeTerm;
    for (std::int32_t i = 1; i <= m_; ++i) {
        basis_[i] = P.Basis[i];
        width_ = std::max(width_, P.Basis[i]);
    }
    for (std::int32_t r = 1; r <= lastRow; ++r) {
        for (std::int32_t c = 1; c <= freeTerm; ++c)
            table_(r, c) = P.SrcTable(r, c);
        for (std::int32_t i = 1; i <= m_; ++i)
            if (P.Basis[i] > freeTerm) table_(r, P.Basis[i]) = P.WorkTable(r, P.Basis[i]);
    }
    count_ = 0;
    made_ = 0;
    overflowed_ = false;
}

void PassRecord::startOtherRun()
{
    ++run_;
    m_ = n_ = width_ = 0;
    count_ = 0;
    overflowed_ = false;
}

} // namespace solver
