/*
 * Finds the equation that breaks feasibility most, in one scan.
 */
#include "solver/DualLeavingRow.h"

#include "solver/Tableau.h"

namespace solver {

std::int32_t dualLeavingRow(const Tableau &t)
{
    const std::int32_t freeTerm = t.freeTerm();
    std::int32_t r = 0;
    state::Extended best = 0;
    for (std::int32_t i = 1; i <= t.m(); ++i) {
        const state::Extended b = t(i, freeTerm);
        // Free terms 4, -3, -7, -7 give row 3: the second -7 is not strictly smaller.
        if (b < 0 && (r == 0 || b < best)) {
            r = i;
            best = b;
        }
    }
    return r;
}

} // namespace solver
