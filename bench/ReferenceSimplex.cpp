/*
 * Solves a small linear programme by pivoting one dense tableau from the slack basis until no
 * reduced cost is negative, and gives back the optimum with the number of pivots, or optimal =
 * false.
 */
#include "ReferenceSimplex.h"

#include <cmath>

namespace bench {

ReferenceResult referenceMaximum(const std::vector<std::vector<double>> &A, const std::vector<double> &b,
                                 const std::vector<double> &c)
{
    const std::size_t m = A.size();
    const std::size_t n = c.size();
    const std::size_t width = n + m + 1; // structurals, slacks, right-hand side
    const double eps = 1e-12;

    // Rows 0..m-1: [A | I | b]; row m: reduced costs [-c | 0 | z].
    std::vector<std::vector<double>> t(m + 1, std::vector<double>(width, 0.0));
    std::vector<std::size_t> basic(m);
    for (std::size_t i = 0; i < m; ++i) {
        for (std::size_t j = 0; j < n; ++j)
            t[i][j] = A[i][j];
        t[i][n + i] = 1;
        t[i][width - 1] = b[i];
        basic[i] = n + i;
    }
    for (std::size_t j = 0; j < n; ++j)
        t[m][j] = -c[j];

    ReferenceResult result;
    for (int guard = 0; guard < 100000; ++guard) {
        // width stands for "no column found"; the scan stops at width - 2, so the right-hand side
        // can never enter.
        std::size_t enter = width;
        for (std::size_t j = 0; j + 1 < width; ++j)
            if (t[m][j] < -eps) {
                enter = j;
                break;
            }
        if (enter == width) {
            result.optimal = true;
            result.value = t[m][width - 1];
            return result;
        }
        std::size_t leave = m;
        double best = 0;
        for (std::size_t i = 0; i < m; ++i) {
            // Only a positive entry limits the entering variable; if no row has one, leave stays
            // m.
            if (t[i][enter] <= eps) continue;
            const double ratio = t[i][width - 1] / t[i][enter];
            if (leave == m || ratio < best - eps || (std::fabs(ratio - best) <= eps && basic[i] < basic[leave])) {
                leave = i;
                best = ratio;
            }
        }
        if (leave == m) return result; // unbounded
        const double p = t[leave][enter];
        for (double &v : t[leave])
            v /= p;
        // Row m is eliminated as well, which keeps its corner equal to the objective: for max 3x
        // with x <= 2, [-3 | 0 | 0] becomes [0 | 3 | 6].
        for (std::size_t i = 0; i <= m; ++i) {
            if (i == leave) continue;
            // Copied because the loop below overwrites t[i][enter].
            const double f = t[i][enter];
            if (f == 0) continue;
            for (std::size_t j = 0; j < width; ++j)
                t[i][j] -= f * t[leave][j];
        }
        basic[leave] = enter;
        ++result.pivots;
    }
    return result;
}

} // namespace bench
