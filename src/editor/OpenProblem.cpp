/*
 * Fills the grid from a problem's table: basis names into column 0 first, then the values column
 * by column, each cell committed before the next is set.
 */
#include "editor/OpenProblem.h"

#include <cmath>
#include <cstdint>

#include "editor/CellEntry.h"
#include "state/ExactText.h"
#include "state/NumberText.h"

namespace editor {

void typeProblem(GridAccess &grid, const state::ProblemData &d)
{
    for (std::int32_t r = 1; r <= d.m; ++r) {
        grid.setCell(0, r, state::variableName(d.basis[r]));
        commitCell(grid, 0, r);
    }
    for (std::int32_t c = 1; c <= d.n + 1; ++c)
        for (std::int32_t r = 1; r <= d.m + 1; ++r) {
            const state::Extended v = d.values(r, c);
            // v == 0 holds for both zeros, so signbit is what gets a negative zero typed.
            if (v == 0 && !std::signbit(v)) continue;
            grid.setCell(c, r, state::exactNumberText(v));
            commitCell(grid, c, r);
        }
}

} // namespace editor
