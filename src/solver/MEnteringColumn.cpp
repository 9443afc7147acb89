/*
 * Finds the entering column in one pass over two adjacent objective rows, pairing their entries so
 * that the M part outranks the plain one.
 */
#include "solver/MEnteringColumn.h"

#include "solver/Tableau.h"

namespace solver {

MNumber mEntry(const Tableau &t, std::int32_t j)
{
    const std::int32_t row = t.objectiveRow();
    return MNumber{t(row, j), t(state::addChecked(row, 1), j)};
}

std::int32_t mEnteringColumn(const Tableau &t, Direction direction)
{
    const std::int32_t n = t.n();
    const std::int32_t row = t.objectiveRow();
    const state::Extended *plain = t.rowRun(row, 1, n);
    const state::Extended *ofM = t.rowRun(state::addChecked(row, 1), 1, n);
    const MNumber zero;

    std::int32_t c = 0;
    MNumber best;
    for (std::int32_t j = 1; j <= n; ++j) {
        const MNumber v{plain[j - 1], ofM[j - 1]};
        // c == 0 admits the first qualifying column; strict comparison then keeps the earlier of
        // equals: entries 3, 5, 5 for a minimum give 2.
        const bool better =
            direction == Direction::Minimum ? v > zero && (c == 0 || v > best) : v < zero && (c == 0 || v < best);
        if (better) {
            c = j;
            best = v;
        }
    }
    return c;
}

} // namespace solver
