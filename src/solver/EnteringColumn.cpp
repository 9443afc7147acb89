/*
 * Chooses the column that improves the objective fastest per unit, for the work table or any given
 * one.
 */
#include "solver/EnteringColumn.h"

#include "solver/Tableau.h"

namespace solver {

std::int32_t enteringColumn(Direction direction) { return enteringColumn(workTableau(), direction); }

std::int32_t enteringColumn(const Tableau &t, Direction direction)
{
    const std::int32_t n = t.n();
    const state::Extended *objective = t.rowRun(t.objectiveRow(), 1, n);

    std::int32_t c = 0;
    state::Extended best = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
        const state::Extended a = objective[j - 1];
        // c == 0 lets the first qualifying entry in whatever its size. Entries 3, -5, 7, 7 give
        // column 3 for a minimum and column 2 for a maximum.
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
