/*
 * Finds the equation that limits the entering variable first, for the work table or any given one.
 */
#include "solver/LeavingRow.h"

#include "solver/Tableau.h"

namespace solver {

std::int32_t leavingRow(std::int32_t c) { return leavingRow(workTableau(), c); }

std::int32_t leavingRow(const Tableau &T, std::int32_t c)
{
    const std::int32_t m = T.m();
    const std::int32_t freeTerm = T.freeTerm();

    std::int32_t r = 0;
    state::Extended best = 0;
    for (std::int32_t i = 1; i <= m; ++i) {
        const state::Extended a = T(i, c);
        if (!(a > 0)) continue;
        // a > 0, so the quotient's only possible fault is overflow.
        const state::Extended ratio = state::checkOverflow(T(i, freeTerm) / a);
        // Column entries 2, -1, 4 with free terms 8, 5, 12 give ratios 4, skipped, 3, so row 3
        // leaves; a larger ratio would drive b_3 below zero.
        if (r == 0 || ratio < best) {
            r = i;
            best = ratio;
        }
    }
    return r;
}

} // namespace solver
