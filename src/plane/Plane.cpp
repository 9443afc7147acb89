#include "plane/Plane.h"

#include "exact/BasisInverse.h"
#include "state/NumberText.h"

namespace plane {

TableauPlane ofTableau(std::int32_t m, std::int32_t n, const std::vector<long double> &table,
                       const std::vector<std::int32_t> &basis, solver::Direction direction)
{
    TableauPlane out;
    if (n - m != 2 || basis.size() != std::size_t(m)) {
        out.refusal = NoPicture::NotTwoVariables;
        return out;
    }
    std::vector<char> basic(std::size_t(n + 1), 0);
    for (std::int32_t k : basis) {
        if (k < 1 || k > n || basic[std::size_t(k)]) {
            out.refusal = NoPicture::BasisNotCanonical;
            return out;
        }
        basic[std::size_t(k)] = 1;
    }
    const std::size_t width = std::size_t(n + 1);
    auto at = [&](std::int32_t r, std::int32_t c) {
        return exact::fromDecimal(table[std::size_t(r - 1) * width + std::size_t(c - 1)]);
    };
    std::vector<Rational> a, b, c;
    for (std::int32_t i = 1; i <= m; ++i) {
        for (std::int32_t j = 1; j <= n; ++j)
            a.push_back(at(i, j));
        b.push_back(at(i, n + 1));
    }
    for (std::int32_t j = 1; j <= n; ++j)
        c.push_back(-at(m + 1, j));
    exact::BasisInverse inverse(m, n, a, b, c);
    if (!inverse.factor(basis)) {
        out.refusal = NoPicture::BasisNotCanonical;
        return out;
    }
    for (std::int32_t j = 1; j <= n; ++j) {
        if (basic[std::size_t(j)]) continue;
        (out.xVariable == 0 ? out.xVariable : out.yVariable) = j;
    }
    PlaneProblem &p = out.problem;
    p.xName = state::variableName(out.xVariable);
    p.yName = state::variableName(out.yVariable);
    p.direction = direction;
    const std::vector<Rational> bBar = inverse.basicValues();
    const std::vector<Rational> ax = inverse.column(out.xVariable), ay = inverse.column(out.yVariable);
    p.variableLines.resize(std::size_t(n));
    p.variableLines[std::size_t(out.xVariable - 1)] = {1, 0, 0, Sense::Equal, p.xName};
    p.variableLines[std::size_t(out.yVariable - 1)] = {0, 1, 0, Sense::Equal, p.yName};
    for (std::int32_t k = 1; k <= m; ++k) {
        const std::size_t at = std::size_t(k - 1);
        Constraint row{ax[at], ay[at], bBar[at], Sense::LessEqual, state::variableName(basis[at])};
        p.constraints.push_back(row);
        row.sense = Sense::Equal;
        p.variableLines[std::size_t(basis[at] - 1)] = row;
    }
    // L = b0 + c_B^T x_B + c_N^T x_N with x_B = bbar - abar x_N.
    p.c0 = at(m + 1, n + 1);
    for (std::int32_t k = 1; k <= m; ++k)
        p.c0 += c[std::size_t(basis[std::size_t(k - 1)] - 1)] * bBar[std::size_t(k - 1)];
    p.cx = c[std::size_t(out.xVariable - 1)] - inverse.priced(out.xVariable);
    p.cy = c[std::size_t(out.yVariable - 1)] - inverse.priced(out.yVariable);
    return out;
}

std::optional<Point> meet(const Constraint &p, const Constraint &q)
{
    const Rational det = p.a * q.b - p.b * q.a;
    if (sgn(det) == 0) return std::nullopt;
    return Point{Rational((p.c * q.b - p.b * q.c) / det), Rational((p.a * q.c - p.c * q.a) / det)};
}

std::optional<Point> vertexOfBasis(const PlaneProblem &problem, const std::vector<std::int32_t> &basis)
{
    const std::size_t n = problem.variableLines.size();
    std::vector<char> basic(n + 1, 0);
    for (std::int32_t k : basis)
        if (k >= 1 && std::size_t(k) <= n) basic[std::size_t(k)] = 1;
    std::vector<std::size_t> out;
    for (std::size_t j = 1; j <= n; ++j)
        if (!basic[j]) out.push_back(j);
    if (out.size() != 2) return std::nullopt;
    return meet(problem.variableLines[out[0] - 1], problem.variableLines[out[1] - 1]);
}

} // namespace plane
