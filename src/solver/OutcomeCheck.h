#pragma once
// What a run from any basis asks of exact arithmetic before it shows an
// outcome, and the answer. The check itself lives above the solver (in
// exact/, which knows GMP); a program installs it once at start, and a run
// with none installed shows its outcomes unchecked.
//
// The run hands over its problem as it took it (the source table, the
// equations it negated, the equation of each artificial variable) and its
// final basis; the check inverts that basis exactly and says whether the
// claim holds:
//
//   Optimum        B^-1 b >= 0, no reduced cost enters, the value is the
//                  table's (and with M: every artificial is 0)
//   Unbounded(c)   B^-1 b >= 0, B^-1 A_c <= 0 and column c's reduced cost enters
//   Feasible       phase 1 ended with W = 0: B^-1 b >= 0 and W = 0
//   NoFeasible     B^-1 b >= 0, W (the M parts) optimal and W > 0
//   NoFeasibleRow(r)  the dual method's row: b_r < 0 and every entry of row r >= 0
//
// every test exact. When the claim fails, the answer carries the table of
// the basis computed exactly (each entry rounded once to 80 bits), for the
// run to go on from.
#include <cstdint>
#include <vector>

#include "solver/Direction.h"

namespace solver {

enum class CheckedObjective { Plain, PhaseOne, WithM };
enum class Claim { Optimum, Unbounded, Feasible, NoFeasible, NoFeasibleRow };

struct CheckRequest {
    CheckedObjective objective = CheckedObjective::Plain;
    Direction direction = Direction::Minimum;
    Claim claim = Claim::Optimum;
    std::int32_t m = 0;
    std::int32_t n = 0;
    std::int32_t artificials = 0;
    // The source table, rows 1..m+1 by columns 1..n+1, row after row.
    std::vector<long double> source;
    std::vector<bool> negated;            // m entries: equation i was multiplied by -1
    std::vector<std::int32_t> equationOf; // artificial k's equation, k = 1..artificials
    // The basic variable of each equation: 1..n, n+k for the artificial Rk, 0
    // for an equation removed as redundant.
    std::vector<std::int32_t> basis;
    std::int32_t row = 0;           // NoFeasibleRow's
    std::int32_t column = 0;        // Unbounded's
    long double value = 0;          // the table's objective value (its plain part)
    std::int32_t objectiveRows = 1; // of the table to give back
};

struct CheckAnswer {
    bool agrees = true;
    // When not: rows 1..m + objectiveRows by columns 1..n+1, row after row.
    // Empty when the basis cannot be inverted.
    std::vector<long double> table;
};

using OutcomeChecker = CheckAnswer (*)(const CheckRequest &);

void setOutcomeChecker(OutcomeChecker check);
OutcomeChecker outcomeChecker();

} // namespace solver
