#include "solver/MObjective.h"

#include "solver/ArtificialStart.h"
#include "solver/PriceOut.h"
#include "state/CheckedInt.h"

namespace solver {

void mObjective(Direction direction)
{
    const auto &P = state::Problem;
    auto &A = Artificial;
    const std::int32_t width = state::addChecked(A.n, 1);
    state::Extended *plain = A.table.rowRun(A.m + 1, 1, width);
    state::Extended *ofM = A.table.rowRun(A.m + 2, 1, width);
    const state::Extended *source = P.SrcTable.rowRun(state::addChecked(P.EquationCount, 1), 1, width);
    for (std::int32_t j = 0; j < width; ++j) {
        plain[j] = source[j];
        ofM[j] = 0;
    }
    // Pricing out R_j (M part -1 for a minimum, +1 for a maximum).
    A.priceOutArtificials(A.m + 2, direction == Direction::Minimum ? -1 : 1);
    // The plain parts of the basic variables among X1..Xn (the M parts
    // there are 0: a unit column of its own has no artificial row's entry).
    priceOut(A.tableau(1));
}

void settleMParts() { Artificial.clearRow(Artificial.m + 2); }

} // namespace solver
