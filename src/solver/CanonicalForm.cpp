/*
 * Reduces the work table in place, one basic column at a time, and stops at the first pivot that
 * is exactly zero.
 */
#include "solver/CanonicalForm.h"

#include "solver/RowOps.h"
#include "state/CheckedInt.h"
#include "state/ProblemState.h"

namespace solver {

std::optional<ZeroPivot> canonicalForm()
{
    auto &P = state::Problem;
    auto &T = P.WorkTable;
    const std::int32_t m = P.EquationCount;
    const std::int32_t lastRow = state::addChecked(m, 1);
    const std::int32_t width = state::addChecked(P.VariableCount, 1); // columns 1..n+1

    for (std::int32_t i = 1; i <= m; ++i) {
        const std::int32_t k = P.Basis[i];
        const state::Extended p = T(i, k);
        if (p == 0) return ZeroPivot{i, k};

        state::Extended *pivotRow = T.rowRun(i, 1, width);
        rows::divide(pivotRow, width, p);

        // Rows above i are cleared too. Earlier unit columns survive because row i already holds 0
        // in them; for the same reason a variable listed twice in the basis ends as a ZeroPivot.
        for (std::int32_t r = 1; r <= lastRow; ++r) {
            if (r == i) continue;
            const state::Extended f = T(r, k);
            rows::subtractMultiple(T.rowRun(r, 1, width), pivotRow, width, f);
        }
    }
    return std::nullopt;
}

} // namespace solver
