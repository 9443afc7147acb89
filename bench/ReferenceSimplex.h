#pragma once
// An independent check of the solver's optimum: a textbook dense tableau
// simplex in double, sharing no code with src/solver.
#include <vector>

namespace bench {

struct ReferenceResult {
    bool optimal = false; // false: unbounded, or the pivot cap was reached
    double value = 0;
    int pivots = 0;
};

// max c.x subject to A x <= b, x >= 0, with b >= 0 so that the slack basis
// is feasible. Bland's rule: the lowest-numbered improving column enters; of
// the rows with the least ratio, the one whose basic variable has the lowest
// number leaves. Never cycles.
ReferenceResult referenceMaximum(const std::vector<std::vector<double>> &A, const std::vector<double> &b,
                                 const std::vector<double> &c);

} // namespace bench
