/*
 * Builds a view onto the global work table, copying m and n.
 */
#include "solver/Tableau.h"

namespace solver {

Tableau workTableau()
{
    auto &P = state::Problem;
    return Tableau(P.WorkTable, P.Basis, P.EquationCount, P.VariableCount);
}

} // namespace solver
