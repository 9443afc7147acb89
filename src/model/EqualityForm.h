#pragma once
// A natural-form problem brought to the equality form the grid holds:
//
//   a row  sum a_j x_j <= b   gets a slack     + s  (its basic variable)
//   a row  sum a_j x_j >= b   gets a surplus   - s
//   a row  sum a_j x_j  = b   gets nothing
//   x_j >= l (l != 0)         x_j = l + x_j'      (b shifted by a_j l)
//   x_j free                  x_j = x_j' - x_j''  (two columns)
//   x_j <= u                  a row  x_j' + s = u - l  of its own
//
// Columns: each variable's one or two, then the slacks and surpluses in row
// order, then the upper bounds' slacks. The objective c0 + sum c_j x_j
// becomes the grid's L(x) = b - sum a_k X_k with a_k = -c_k' and b the
// constant after the shifts, so the grid's optimum is the model's.
// A row without a slack of its own, or with a negative free term, needs the
// artificial basis; its basis name is any column that no other row names.
#include <optional>
#include <string>
#include <vector>

#include "model/LinearProblem.h"
#include "state/ProblemData.h"

namespace model {

struct EqualityForm {
    int m = 0;
    int n = 0;
    bool maximize = false;
    std::vector<std::vector<Rational>> rows; // m rows of n coefficients
    std::vector<Rational> rhs;               // m free terms
    std::vector<Rational> objective;         // the L(x) row: n entries a_k
    Rational objectiveFree;                  // its b
    std::vector<int> basis;                  // m, columns counted from 1
    int columnsUsed = 0;                     // X1..X(columnsUsed) stand for something; the rest pad n to m + 1
    bool needsArtificial = false;
    std::vector<std::string> legend; // which X is which, and notes

    // The way back: x_j = shift_j + X_plus - X_minus (columns from 1, 0 none).
    std::vector<Rational> shift;
    std::vector<int> plusColumn;
    std::vector<int> minusColumn;
};

// The conversion. None, with the box's text in sizeError, when the result
// does not fit the grid (m <= 100, n <= 101) or a value lies beyond the
// 80-bit range. The grid needs n > m: columns of zeros, which never enter,
// make up the difference.
std::optional<EqualityForm> toEqualityForm(const LinearProblem &problem, std::string &sizeError);

// The form as a problem file holds it, each value the 80-bit number nearest
// to the exact one (as if its exact decimal had been typed).
state::ProblemData gridProblem(const EqualityForm &form);

// After a run: the model's variables from the grid's X1..Xn (values[k - 1])
// and its objective, "x1 = 2", ..., "L = 10".
std::vector<std::string> modelValues(const LinearProblem &problem, const EqualityForm &form,
                                     const std::vector<long double> &values, long double objective);

} // namespace model
