#pragma once
// What an optimum of the typed tableau says beyond its value: the dual value
// of every equation, the reduced cost of every variable and the ranges of the
// free terms and of the objective's coefficients over which the optimal basis
// keeps its meaning.
//
// The tableau reads   equation i   sum_j A(i,j) x_j = b_i,   x >= 0,
//                     objective    L(x) = b0 - sum_j a_j x_j = b0 + sum_j c_j x_j,  c_j = -a_j,
// with A, b the rows 1..m, a and b0 the objective row m+1. For the optimal
// basis B (the columns Basis[1..m]), everything follows from the source
// columns, not from the rounded final table:
//
//   x_B = B^-1 b,  x_N = 0                      the vertex
//   y^T = c_B^T B^-1,   y_i = dL*/db_i          the dual values
//   d_j = c_j - y^T A_j                         the reduced costs (0 for basic j)
//   b_i + t stays optimal  while  x_B + t beta_i >= 0,  beta_i column i of B^-1
//   c_j + t, j non-basic:  while d_j + t keeps its sign (>= 0 minimum, <= 0 maximum)
//   c_j + t, j = B_k:      while d_l - t alpha_kl keeps its sign for every
//                          non-basic l, alpha = B^-1 A
//   b_i + t with a free variable's x′ (or x″) = B_k: row k bounds nothing,
//                          the pair's value may pass 0 (the twin enters)
//   a free variable's pair (x′, x″ = -x′ as columns): c + t in x′ and c - t
//   in x″ together; with x′ = B_k the twin's d stays 0 (alpha_k,x″ = -1), so
//   only the other non-basic columns bound t; with both non-basic, d′ + t
//   and d″ - t keep their signs
//
// The dual of  opt b0 + c^T x,  A x = b,  x >= 0  has a free y_i for each
// equation:  min b0 + b^T y, A^T y >= c  (primal maximum) or
//            max b0 + b^T y, A^T y <= c  (primal minimum); its optimum is y.
//
// The same code runs in 80-bit reals (a zero being anything within a
// relative 1e-12 of the table's largest entry) and in exact rationals.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exact/Rational.h"
#include "solver/Direction.h"
#include "solver/PassRecord.h"

namespace analysis {

using solver::Direction;

// The tableau as the run took it and the basis its search ended with.
struct Optimum {
    std::int32_t m = 0;
    std::int32_t n = 0;
    Direction direction = Direction::Minimum;
    std::vector<long double> table;  // rows 1..m+1 by columns 1..n+1, row after row
    std::vector<std::int32_t> basis; // m basic variables, each in 1..n
    // The number each row had in the run's table, which a run from any basis
    // may have shortened; empty: rows 1..m as they are.
    std::vector<std::int32_t> rows;
    // For a table converted from a model (empty for a typed one): for each
    // column j, twin[j - 1] is the column that with j stands for one free
    // variable (x = x′ − x″), 0 when there is none, and -1 for a column that
    // stands for nothing of the model (a padding column of zeros). The pair
    // is one variable: its coefficient moves in both columns at once, and
    // neither column is an alternative optimum while the other is basic.
    std::vector<std::int32_t> twin;

    // The last solve run's, when its search ended in an optimum: the table as
    // the run took it (less the equations a run from any basis removed as
    // redundant) and the start basis with every recorded pivot made; none
    // when an artificial variable is still basic.
    static std::optional<Optimum> ofRun(const solver::PassRecord &record);
};

// An interval whose ends may be infinite.
template <class T>
struct Range {
    std::optional<T> low;  // empty: -infinity
    std::optional<T> high; // empty: +infinity
};

template <class T>
struct Sensitivity {
    std::vector<T> x;               // x_1..x_n
    T objective{};                  // L* = b0 + c^T x
    std::vector<T> dual;            // y_1..y_m
    std::vector<T> reduced;         // d_1..d_n, 0 for the basic ones
    std::vector<Range<T>> freeTerm; // b_1..b_m
    std::vector<Range<T>> price;    // c_1..c_n
    // x_j >= 0 moved to x_j >= t: the t for which the basis stays feasible
    // (and so optimal: no price moves); 0 lies in it.
    std::vector<Range<T>> floor;                   // x_1..x_n
    std::vector<std::int32_t> degenerateRows;      // equations whose basic variable is 0
    std::vector<std::int32_t> alternativeEntering; // non-basic j with d_j = 0
};

// Why an optimum cannot be analysed.
enum class Refusal {
    None,
    BasisOutOfRange, // a basic variable beyond X1..Xn, or named twice
    Singular,        // the basis columns are linearly dependent
    NotFeasible,     // some x_B < 0
    NotOptimal,      // some reduced cost has the wrong sign
};

template <class T>
struct Outcome {
    Refusal refusal = Refusal::None;
    Sensitivity<T> result; // when refusal is None
};

Outcome<long double> analyseExtended(const Optimum &optimum);
// Each 80-bit value read as the shortest decimal that gives it back (a typed 0,1 is 1/10).
Outcome<exact::Rational> analyseExact(const Optimum &optimum);

} // namespace analysis
