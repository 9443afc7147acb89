/*
 * Turns the source table into a starting table whose equations have free terms of at least 0 and a
 * unit basis, then reports in words what was done. buildArtificialStart fills the shared
 * Artificial: signs first, then the basis, then zeroed objective rows. artificialStartNote only
 * reads that state, so it describes the last build and must come after it.
 */
#include "solver/ArtificialStart.h"

#include "solver/LogModel.h"
#include "state/CheckedInt.h"
#include "state/NumberText.h"

namespace solver {

ArtificialTable Artificial;

namespace {

// Equation i has a column of its own among X1..Xn: 1 in row i, 0 in every
// other equation. Returns it, or 0.
std::int32_t unitColumn(const ArtificialTableCells &t, std::int32_t m, std::int32_t n, std::int32_t i)
{
    for (std::int32_t j = 1; j <= n; ++j) {
        if (t(i, j) != 1) continue;
        bool unit = true;
        for (std::int32_t r = 1; r <= m && unit; ++r)
            if (r != i && t(r, j) != 0) unit = false;
        if (unit) return j;
    }
    return 0;
}

} // namespace

void buildArtificialStart()
{
    const auto &P = state::Problem;
    auto &A = Artificial;
    auto &T = A.table;
    const std::int32_t m = P.EquationCount;
    const std::int32_t n = P.VariableCount;
    const std::int32_t freeTerm = state::addChecked(n, 1);
    A.m = m;
    A.n = n;
    A.artificials = 0;

    // The equations, each with a free term >= 0.
    for (std::int32_t i = 1; i <= m; ++i) {
        const bool negate = P.SrcTable(i, freeTerm) < 0;
        A.negated[i] = negate;
        for (std::int32_t j = 1; j <= freeTerm; ++j) {
            const state::Extended v = P.SrcTable(i, j);
            // Zero is passed through as it is, so negating a row never turns a plain 0 into -0.
            T(i, j) = negate && v != 0 ? -v : v;
        }
    }
    // A separate loop, because unitColumn looks at every equation and needs all the signs settled:
    // a -1 becomes a usable 1 only after negation. With n = 4 and no unit column for equations 1
    // and 3, the basis gets 5 and 6, and equationOf[1] = 1, equationOf[2] = 3.
    for (std::int32_t i = 1; i <= m; ++i) {
        const std::int32_t j = unitColumn(T, m, n, i);
        if (j != 0) {
            A.basis[i] = j;
        } else {
            A.artificials = state::addChecked(A.artificials, 1);
            A.equationOf[A.artificials] = i;
            A.basis[i] = state::addChecked(n, A.artificials);
        }
    }
    for (std::int32_t r = m + 1; r <= m + 2; ++r)
        for (std::int32_t j = 1; j <= freeTerm; ++j)
            T(r, j) = 0;
}

std::string artificialStartNote()
{
    const auto &A = Artificial;
    std::string note;
    if (A.artificials > 0) {
        note = "Штучні змінні: ";
        for (std::int32_t k = 1; k <= A.artificials; ++k) {
            if (k > 1) note += ", ";
            note += artificialName(k);
            note += " \u2014 рівняння " + state::integerToText(A.equationOf[k]);
        }
    } else {
        note = "Штучні змінні не потрібні";
    }
    std::string negated;
    for (std::int32_t i = 1; i <= A.m; ++i) {
        if (!A.negated[i]) continue;
        negated += negated.empty() ? "" : ", ";
        negated += state::integerToText(i);
    }
    if (!negated.empty()) note += "; помножено на \u22121: рівняння " + negated;
    return note;
}

} // namespace solver
