#pragma once
// The artificial basis, built from the source table (Problem.SrcTable, rows
// 1..m and the objective row, columns 1..n+1) into a table of its own:
//
//   for i = 1..m:
//       b_i < 0                          -> row i := -row i
//       a column j of its own in row i:  1 in row i, 0 in the other equations
//                                        -> Basis[i] := j   (the lowest such j)
//       otherwise                        -> a new artificial R_k, Basis[i] := n + k
//
// An artificial variable's column is never stored: while R_k is basic in
// equation i its column is the unit column e_i, which no pivot changes (every
// other row's factor in it is 0), and once it leaves the basis it is dropped
// and never enters again. So the table keeps the layout of every other run,
// X1..Xn and b in columns 1..n+1, and a pivot costs what it costs there; the
// log shows R_k's column while it is basic. The two objective rows m+1 and
// m+2 are left zero for the method to fill: the phase-1 row W(x), or the
// plain and the M parts of the M-method's L(x). Negating is exact, so the
// table holds the source table's own values.
#include <cstdint>
#include <string>

#include "solver/RowOps.h"
#include "solver/Tableau.h"
#include "state/ProblemState.h"
#include "state/Tables.h"

namespace solver {

constexpr std::int32_t MaxArtificials = state::MaxEquations;
using ArtificialTableCells = state::Table<state::MaxEquations + 2, state::MaxVariables + 1>;

struct ArtificialTable {
    ArtificialTableCells table;
    state::BasisArray basis;
    std::int32_t m = 0;
    std::int32_t n = 0;           // the variables X1..Xn
    std::int32_t artificials = 0; // k: R_j is the basic variable n + j
    // R_j was added to equation equationOf[j]; equation i was negated.
    state::CheckedArray<std::int32_t, 1, MaxArtificials> equationOf;
    state::CheckedArray<bool, 1, state::MaxEquations> negated;

    // The table with one or two objective rows.
    Tableau tableau(std::int32_t objectiveRows) { return Tableau(table, basis, m, n, objectiveRows); }
    bool isArtificial(std::int32_t variable) const { return variable > n && variable <= n + artificials; }
    // Row r (an objective row) priced out for the artificial basis: `entry`
    // stood under each R_j, and each artificial's equation times `entry` is
    // subtracted, columns 1..n+1.
    void priceOutArtificials(std::int32_t r, state::Extended entry)
    {
        const std::int32_t width = n + 1;
        state::Extended *row = table.rowRun(r, 1, width);
        for (std::int32_t k = 1; k <= artificials; ++k)
            rows::subtractMultiple(row, table.rowRun(equationOf[k], 1, width), width, entry);
    }
    // Row r, columns 1..n+1, exactly 0.
    void clearRow(std::int32_t r)
    {
        state::Extended *row = table.rowRun(r, 1, n + 1);
        for (std::int32_t j = 0; j <= n; ++j)
            row[j] = 0;
    }
    // Some equation still has an artificial basic variable.
    bool artificialBasic() const
    {
        for (std::int32_t i = 1; i <= m; ++i)
            if (isArtificial(basis[i])) return true;
        return false;
    }
};

// The table of the current (or the last) run that started from an artificial basis.
extern ArtificialTable Artificial;

// Builds Artificial from Problem.SrcTable for Problem.EquationCount and
// Problem.VariableCount, as above.
void buildArtificialStart();

// What the first block says: "Штучні змінні: R1 — рівняння 1, R2 — рівняння 3",
// and the negated equations.
std::string artificialStartNote();

} // namespace solver
