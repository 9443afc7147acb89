/*
 * Subtracts multiples of the equation rows, which stay unchanged, from the objective rows. A basic
 * column is 0 in the other equations, so later subtractions keep the zeros made earlier.
 */
#include "solver/PriceOut.h"

#include "solver/RowOps.h"

namespace solver {

void priceOut(const Tableau &t)
{
    const std::int32_t width = t.freeTerm();
    for (std::int32_t i = 1; i <= t.m(); ++i) {
        const std::int32_t k = t.basis()[i];
        if (k < 1 || k > t.n()) continue;
        const state::Extended *row = t.rowRun(i, 1, width);
        for (std::int32_t o = t.objectiveRow(); o <= t.lastRow(); ++o) {
            // Copied by value, because the subtraction overwrites t(o, k) itself.
            const state::Extended f = t(o, k);
            if (f == 0) continue;
            rows::subtractMultiple(t.rowRun(o, 1, width), row, width, f);
        }
    }
}

} // namespace solver
