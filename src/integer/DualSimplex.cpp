/*
 * Restores b >= 0 in a table whose objective row is already optimal, by repeating three steps:
 * pick the row with the lowest free term, pick the column by the ratio test, pivot in place.
 */
#include "integer/DualSimplex.h"

namespace integer {

std::int32_t dualLeavingRow(const ExactTable &t)
{
    std::int32_t r = 0;
    for (std::int32_t i = 1; i <= t.m; ++i) {
        const Rational &v = t.b[std::size_t(i - 1)];
        // Strict comparison keeps the upper row on a tie.
        if (v < 0 && (r == 0 || v < t.b[std::size_t(r - 1)])) r = i;
    }
    return r;
}

std::int32_t dualEnteringColumn(const ExactTable &t, std::int32_t r)
{
    std::int32_t c = 0;
    Rational best;
    for (std::int32_t j = 1; j <= t.n; ++j) {
        const Rational &a = t.at(r, j);
        if (!(a < 0)) continue;
        // With delta = -3 and a = -2 the ratio is 3/2.
        const Rational ratio = abs(t.delta[std::size_t(j - 1)] / a);
        if (c == 0 || ratio < best) {
            c = j;
            best = ratio;
        }
    }
    return c;
}

DualResult dualSimplex(ExactTable &t, std::int32_t maxPasses,
                       const std::function<void(const DualPass &, const ExactTable &)> &afterPass)
{
    DualResult result;
    for (;;) {
        const std::int32_t r = dualLeavingRow(t);
        if (r == 0) return result;
        const std::int32_t c = dualEnteringColumn(t, r);
        if (c == 0) {
            result.end = DualEnd::Infeasible;
            result.row = r;
            return result;
        }
        // Tested after both natural ends, so a run finishing in exactly maxPasses pivots is not
        // reported as cut short.
        if (result.passes >= maxPasses) {
            result.end = DualEnd::PassLimit;
            return result;
        }
        // Recorded before the pivot, which turns a_rc into 1 and overwrites basis[r-1].
        DualPass pass{r, c, t.at(r, c), t.basis[std::size_t(r - 1)]};
        t.pivot(r, c);
        ++result.passes;
        if (afterPass) afterPass(pass, t);
    }
}

} // namespace integer
