/*
 * Picks the dual method's entering column by one scan of the leaving row against the objective
 * row.
 */
#include "solver/DualEnteringColumn.h"

#include <cmath>

#include "solver/Tableau.h"

namespace solver {

std::int32_t dualEnteringColumn(const Tableau &t, std::int32_t r)
{
    const std::int32_t n = t.n();
    const state::Extended *row = t.rowRun(r, 1, n);
    const state::Extended *objective = t.rowRun(t.objectiveRow(), 1, n);

    std::int32_t c = 0;
    state::Extended best = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
        const state::Extended a = row[j - 1];
        // Row entries -2, 3, -4 over objective entries -6, -1, -4 give ratios 3, skipped, 1, so
        // column 3 wins.
        if (!(a < 0)) continue;
        // a < 0, so the quotient's only possible fault is overflow.
        const state::Extended ratio = std::fabs(state::checkOverflow(objective[j - 1] / a));
        if (c == 0 || ratio < best) {
            c = j;
            best = ratio;
        }
    }
    return c;
}

} // namespace solver
