/*
 * Helpers for clearing artificial variables out of a basis: one bounds rounding residue, one looks
 * for a pivot column, one blanks an equation that has none.
 */
#include "solver/DriveOut.h"

#include <cmath>

#include "solver/Tableau.h"

namespace solver {

std::int32_t driveOutColumn(const Tableau &t, std::int32_t i, std::int32_t n, state::Extended tolerance)
{
    const state::Extended *row = t.rowRun(i, 1, n);
    for (std::int32_t j = 1; j <= n; ++j)
        if (std::fabs(row[j - 1]) > tolerance) return j;
    return 0;
}

void removeEquation(const Tableau &t, std::int32_t i)
{
    const std::int32_t width = t.freeTerm();
    state::Extended *row = t.rowRun(i, 1, width);
    for (std::int32_t j = 0; j < width; ++j)
        row[j] = 0;
    t.basis()[i] = 0;
}

state::Extended residueTolerance(const Tableau &t)
{
    // Starting from 1 keeps the bound at 1e-9 or more even for an all-zero table; a largest
    // element of 5000 gives 5e-6. Free terms count, objective rows do not.
    state::Extended largest = 1;
    const std::int32_t width = t.freeTerm();
    for (std::int32_t i = 1; i <= t.m(); ++i) {
        const state::Extended *row = t.rowRun(i, 1, width);
        for (std::int32_t j = 0; j < width; ++j)
            largest = std::fmax(largest, std::fabs(row[j]));
    }
    return largest * 1e-9L;
}

} // namespace solver
