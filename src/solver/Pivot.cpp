#include "solver/Pivot.h"

#include "solver/RowOps.h"
#include "solver/Tableau.h"

namespace solver {

void pivot(std::int32_t r, std::int32_t c) { pivot(workTableau(), r, c); }

void pivot(const Tableau &T, std::int32_t r, std::int32_t c)
{
    const std::int32_t lastRow = T.lastRow();
    const std::int32_t width = T.freeTerm(); // columns 1..n+1

    const state::Extended p = T(r, c);
    state::Extended *pivotRow = T.rowRun(r, 1, width);
    if (p == 0)
        [[unlikely]] // the search never gets here; a caller that breaks the precondition faults as the FPU would
        state::raiseFault(pivotRow[0] == 0 ? state::ArithmeticFault::Kind::InvalidOperation
                                           : state::ArithmeticFault::Kind::DivisionByZero);
    T.basis()[r] = c;
    rows::divide(pivotRow, width, p);

    for (std::int32_t i = 1; i <= lastRow; ++i) {
        if (i == r) continue;
        const state::Extended f = T(i, c);
        rows::subtractMultiple(T.rowRun(i, 1, width), pivotRow, width, f);
    }
}

} // namespace solver
