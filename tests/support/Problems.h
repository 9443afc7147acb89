#pragma once
// Named problems shared by the tests and the benchmark, with what is known of
// them. Qt-free: the solver's tests, the window tests and the benchmark all
// load them.
#include <cstdint>
#include <string>
#include <vector>

#include "state/Extended.h"
#include "state/ProblemState.h"

namespace problems {

using Row = std::vector<state::Extended>;
using Rows = std::vector<Row>;
using Basis = std::vector<std::int32_t>;

// A problem as the user enters it: n variables, the basic variable of each
// equation, and the source table's rows 1..m+1 (the last one L(x)), each with
// n+1 entries (the last one b).
struct Problem {
    std::int32_t n;
    Basis basis;
    Rows rows;
    std::int32_t m() const { return std::int32_t(basis.size()); }
};

// The worked example of the minimum: m = 2, n = 4, basis X3, X4; the minimum
// -8 after two pivots, with X1, X2 in the basis.
extern const Problem MinimumExample;

// A textbook problem that needs an artificial basis: min z = 4x1 + x2 with
// 3x1 + x2 = 3, 4x1 + 3x2 - x3 = 6 (x3 the surplus of a ">="), x1 + 2x2 + x4
// = 4 (x4 a slack); L(x) = 0 - (-4x1 - x2). m = 3, n = 4; the basis named is
// X1 three times. The minimum 17/5 at x = (2/5, 9/5).
extern const Problem ArtificialExample;

// A textbook pseudo-plan: min z = 3x1 + 2x2 with 3x1 + x2 >= 3, 4x1 + 3x2
// >= 6, x1 + x2 <= 3, the two ">=" rows multiplied by -1 so that the slacks
// X3, X4, X5 form the basis; every objective entry is <= 0, two free terms
// are negative. The dual simplex method's minimum 21/5 at x = (3/5, 6/5).
extern const Problem DualExample;

// The classic product mix: max 3x1 + 5x2 with x1 <= 4, 2x2 <= 12,
// 3x1 + 2x2 <= 18 (slacks X3, X4, X5); the optimum x = (2, 6), L = 36, with
// the published dual values 0, 3/2, 1 and free-term ranges [2, +inf), [6, 18],
// [12, 24].
extern const Problem ProductMix;

// The minimum example as a problem file (docs/problem-format.md), written
// out here on its own.
extern const char MinimumExampleFile[];

// Beale's cycling example for the minimum: m = 3, n = 7, basis X1, X2, X3.
// The entering rule (the largest entry) and the leaving rule (the first
// smallest ratio) cycle through six bases without ever changing L(x).
extern const Problem Beale;
// The basis after 0..5 pivots of the cycle; after 6 it is back to the first.
extern const std::vector<Basis> BealeBases;

// Beale's cycle padded to m equations and n variables, so that a minimum
// search runs for as long as the vertex bound C(n, m) allows: Beale's rows in
// equations 1..3 and columns 1..7, L(x) entries of -2..-1 (never entering) in
// the columns that Beale's rows leave at 0, and equations 4..m with positive
// free terms (10..20) that never win the ratio test against Beale's zeros.
enum class Padding {
    // Equation r > 3 has its own basic variable X(r+4) (a unit column) and
    // dense entries (0,5..1,5) in columns 1..7 and m+5..n; needs n >= m + 4.
    OwnBasis,
    // Equations 4..m are dense over every column and keep the basis Xr: for
    // a table that goes straight into WorkTable.
    Dense,
};
// Writes rows 1..m+1, columns 1..n+1 of `table` and Problem.Basis[1..m];
// the pseudo-random entries follow from the seed.
void paddedCycle(state::SimplexTable &table, int m, int n, std::uint32_t seed, Padding padding);

// m equations over n - m structural variables and m slacks (the basis): A >= 0
// dense (a few zeros), b in [1, 10], so the slack basis is feasible and, every
// column having a positive entry, the region is bounded: both the minimum and
// the maximum exist. The objective row has both signs and a constant. The
// same seed gives the same problem.
Problem randomBounded(int m, int n, std::uint64_t seed);

// Writes p's basis and rows into the problem state, and nothing else.
void putTable(const Problem &p);

// A fresh problem state holding `p`: its dimensions, basis and source table,
// flags as after start-up.
void load(const Problem &p);

// A hash of every element of a table over its whole capacity, bit by bit:
// equal hashes mean an unchanged table (no pivot was made).
std::uint64_t tableHash(const state::SimplexTable &t);

// The number texts of a row, as a user types them.
std::vector<std::string> texts(const Row &row);

} // namespace problems
