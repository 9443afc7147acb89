#include "solver/PhaseOneObjective.h"

#include "solver/ArtificialStart.h"

namespace solver {

void phaseOneObjective()
{
    auto &A = Artificial;
    A.clearRow(A.m + 1);
    A.clearRow(A.m + 2);
    // Pricing out R_j (entry -1) subtracts -1 times its equation.
    A.priceOutArtificials(A.m + 1, -1);
}

void settlePhaseOneRow() { Artificial.clearRow(Artificial.m + 1); }

} // namespace solver
