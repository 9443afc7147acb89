#include "solver/EnteringColumn.h"

#include "state/CheckedInt.h"
#include "state/ProblemState.h"

namespace solver {

std::int32_t enteringColumn(Direction direction)
{
    auto &P = state::Problem;
    const std::int32_t n = P.VariableCount;
    const state::Extended *objective = P.WorkTable.rowRun(state::addChecked(P.EquationCount, 1), 1, n);

    std::int32_t c = 0;
    state::Extended best = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
        const state::Extended a = objective[j - 1];
        const bool better =
            direction == Direction::Minimum ? a > 0 && (c == 0 || a > best) : a < 0 && (c == 0 || a < best);
        if (better) {
            c = j;
            best = a;
        }
    }
    return c;
}

} // namespace solver
