#include "solver/LeavingRow.h"

#include "state/CheckedInt.h"
#include "state/ProblemState.h"

namespace solver {

std::int32_t leavingRow(std::int32_t c)
{
    auto &P = state::Problem;
    auto &T = P.WorkTable;
    const std::int32_t m = P.EquationCount;
    const std::int32_t freeTerm = state::addChecked(P.VariableCount, 1);

    std::int32_t r = 0;
    state::Extended best = 0;
    for (std::int32_t i = 1; i <= m; ++i) {
        const state::Extended a = T(i, c);
        if (!(a > 0)) continue;
        // a > 0, so the quotient's only possible fault is overflow.
        const state::Extended ratio = state::checkOverflow(T(i, freeTerm) / a);
        if (r == 0 || ratio < best) {
            r = i;
            best = ratio;
        }
    }
    return r;
}

} // namespace solver
