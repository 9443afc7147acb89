#include "solver/PhaseOneObjective.h"

#include "solver/ArtificialStart.h"
#include "solver/RowOps.h"

namespace solver {

void phaseOneObjective()
{
    auto &A = Artificial;
    const std::int32_t width = A.n + 1;
    state::Extended *w = A.table.rowRun(A.m + 1, 1, width);
    state::Extended *second = A.table.rowRun(A.m + 2, 1, width);
    for (std::int32_t j = 0; j < width; ++j)
        w[j] = second[j] = 0;
    // Pricing out R_j (entry -1) subtracts -1 times its equation.
    for (std::int32_t k = 1; k <= A.artificials; ++k)
        rows::subtractMultiple(w, A.table.rowRun(A.equationOf[k], 1, width), width, -1);
}

void settlePhaseOneRow()
{
    auto &A = Artificial;
    state::Extended *w = A.table.rowRun(A.m + 1, 1, A.n + 1);
    for (std::int32_t j = 0; j <= A.n; ++j)
        w[j] = 0;
}

} // namespace solver
