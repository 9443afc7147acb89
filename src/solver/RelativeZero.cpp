/*
 * Chooses pivots by the usual rules, but looks at the winner again before returning it. Each
 * chooser loops: it picks a winner from raw entries, measures it against the largest magnitudes in
 * its row and columns, and returns it or sets it aside and picks again. Entries are set aside in
 * local copies or flags, so the table is only read, and the scales still come from its untouched
 * entries. A result of 0 means that no candidate was left.
 */
#include "solver/RelativeZero.h"

#include <array>
#include <cmath>

#include "solver/MNumber.h"
#include "solver/Tableau.h"

namespace solver {

namespace {

using state::Extended;

// Plain comparisons, not std::fmax: the long double one is a call into
// libm, and these loops run on every pass.
inline void keepLarger(Extended &largest, Extended x)
{
    const Extended v = std::fabs(x);
    if (v > largest) largest = v;
}

inline Extended larger(Extended a, Extended b) { return a > b ? a : b; }

Extended rowMax(const Tableau &t, std::int32_t r)
{
    const Extended *row = t.rowRun(r, 1, t.freeTerm());
    Extended largest = 0;
    for (std::int32_t j = 0; j < t.freeTerm(); ++j)
        keepLarger(largest, row[j]);
    return largest;
}

// Column c over the equations, and row `also` besides (0: none).
Extended columnMax(const Tableau &t, std::int32_t c, std::int32_t also = 0)
{
    // Rows 1..m do not include an objective row, so its entry has to be brought in through `also`.
    Extended largest = also != 0 ? std::fabs(t(also, c)) : 0;
    // Rows 1..m of column c, each range checked once (the first and the last).
    const Extended *top = t.rowRun(1, c, c);
    // The distance between neighbouring rows. With m = 1 row 2 is the objective row, so the
    // distance can still be taken.
    const std::ptrdiff_t stride = t.rowRun(2, c, c) - top;
    t.rowRun(t.m(), c, c);
    for (std::int32_t i = 0; i < t.m(); ++i)
        keepLarger(largest, top[i * stride]);
    return largest;
}

// Takes x from the caller but the scale from the table: x = 2e-12 with 5 as the largest magnitude
// in its row and column has the limit 5e-11 and counts as 0.
bool objectiveResidue(const Tableau &t, std::int32_t row, std::int32_t j, Extended x)
{
    return std::fabs(x) <= RelativeZero * larger(rowMax(t, row), columnMax(t, j, row));
}

// The free terms join the scale because the ratio test divides them by entries like x.
bool equationResidue(const Tableau &t, std::int32_t i, std::int32_t j, Extended x)
{
    const Extended scale = larger(rowMax(t, i), larger(columnMax(t, j), columnMax(t, t.freeTerm())));
    return std::fabs(x) <= RelativeZero * scale;
}

using Entries = std::array<Extended, state::MaxVariables + 1>;

void copyRow(const Tableau &t, std::int32_t r, Entries &to)
{
    const Extended *row = t.rowRun(r, 1, t.n());
    for (std::int32_t j = 0; j < t.n(); ++j)
        to[std::size_t(j)] = row[j];
}

// Strict on both sides, so an entry set to 0 can never be chosen again; this is what ends the
// loops that zero their winners.
bool enters(Extended a, Direction d) { return d == Direction::Minimum ? a > 0 : a < 0; }

} // namespace

std::int32_t enteringColumnTolerant(const Tableau &t, Direction direction)
{
    Entries d;
    copyRow(t, t.objectiveRow(), d);
    for (;;) {
        std::int32_t c = 0;
        for (std::int32_t j = 1; j <= t.n(); ++j) {
            const Extended a = d[std::size_t(j - 1)];
            if (!enters(a, direction)) continue;
            const Extended best = c == 0 ? 0 : d[std::size_t(c - 1)];
            // Only a strictly better entry replaces the winner, so among equal ones the lowest
            // column stays.
            if (c == 0 || (direction == Direction::Minimum ? a > best : a < best)) c = j;
        }
        if (c == 0 || !objectiveResidue(t, t.objectiveRow(), c, d[std::size_t(c - 1)])) return c;
        // Each round that gets here removes one candidate, so the loop ends after at most n + 1
        // rounds.
        d[std::size_t(c - 1)] = 0;
    }
}

std::int32_t mEnteringColumnTolerant(const Tableau &t, Direction direction)
{
    const std::int32_t plainRow = t.objectiveRow();
    const std::int32_t mRow = state::addChecked(plainRow, 1);
    Entries plain, ofM;
    copyRow(t, plainRow, plain);
    copyRow(t, mRow, ofM);
    const MNumber zero;
    for (;;) {
        std::int32_t c = 0;
        MNumber best;
        for (std::int32_t j = 1; j <= t.n(); ++j) {
            const MNumber v{plain[std::size_t(j - 1)], ofM[std::size_t(j - 1)]};
            const bool better =
                direction == Direction::Minimum ? v > zero && (c == 0 || v > best) : v < zero && (c == 0 || v < best);
            if (better) {
                c = j;
                best = v;
            }
        }
        if (c == 0) return 0;
        Extended &b = ofM[std::size_t(c - 1)];
        Extended &a = plain[std::size_t(c - 1)];
        // The M part is tested first. Once it is zeroed the column stays in the contest with its
        // plain part alone, so a column can be set aside twice before it is out. A plain part
        // beside a true M part is not tested, since the M part already justifies the choice.
        if (b != 0 && objectiveResidue(t, mRow, c, b))
            b = 0;
        else if (b == 0 && objectiveResidue(t, plainRow, c, a))
            a = 0;
        else
            return c;
    }
}

std::int32_t leavingRowTolerant(const Tableau &t, std::int32_t c)
{
    // Flags for rows already set aside, indexed by equation from 1; element 0 is unused.
    std::array<bool, state::MaxEquations + 1> residue{};
    for (;;) {
        std::int32_t r = 0;
        Extended best = 0;
        for (std::int32_t i = 1; i <= t.m(); ++i) {
            const Extended a = t(i, c);
            if (!(a > 0) || residue[std::size_t(i)]) continue;
            const Extended ratio = state::checkOverflow(t(i, t.freeTerm()) / a);
            if (r == 0 || ratio < best) {
                r = i;
                best = ratio;
            }
        }
        // Example: row 1 has entry 2e-13 and free term 0, row 2 has 2 and 6. Row 1 wins with ratio
        // 0, but the scale is at least 6, so 2e-13 is within the limit and row 1 is set aside; the
        // next round returns row 2 with ratio 3.
        if (r == 0 || !equationResidue(t, r, c, t(r, c))) return r;
        residue[std::size_t(r)] = true;
    }
}

std::int32_t dualLeavingRowTolerant(const Tableau &t)
{
    std::array<bool, state::MaxEquations + 1> residue{};
    for (;;) {
        std::int32_t r = 0;
        Extended best = 0;
        for (std::int32_t i = 1; i <= t.m(); ++i) {
            const Extended b = t(i, t.freeTerm());
            // The most negative free term wins, and the first such row on a tie.
            if (b < 0 && !residue[std::size_t(i)] && (r == 0 || b < best)) {
                r = i;
                best = b;
            }
        }
        if (r == 0) return 0;
        const Extended b = t(r, t.freeTerm());
        if (!(std::fabs(b) <= RelativeZero * larger(rowMax(t, r), columnMax(t, t.freeTerm())))) return r;
        residue[std::size_t(r)] = true;
    }
}

std::int32_t dualEnteringColumnTolerant(const Tableau &t, std::int32_t r)
{
    Entries row;
    copyRow(t, r, row);
    // The objective entries are used raw; only the entries of row r are ever zeroed.
    const Extended *objective = t.rowRun(t.objectiveRow(), 1, t.n());
    for (;;) {
        std::int32_t c = 0;
        Extended best = 0;
        for (std::int32_t j = 1; j <= t.n(); ++j) {
            const Extended a = row[std::size_t(j - 1)];
            if (!(a < 0)) continue;
            // The magnitude makes one rule serve both directions: -6 / -2 and 6 / -2 both give the
            // ratio 3.
            const Extended ratio = std::fabs(state::checkOverflow(objective[j - 1] / a));
            if (c == 0 || ratio < best) {
                c = j;
                best = ratio;
            }
        }
        if (c == 0 || !equationResidue(t, r, c, row[std::size_t(c - 1)])) return c;
        row[std::size_t(c - 1)] = 0;
    }
}

} // namespace solver
