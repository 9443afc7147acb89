/*
 * Turns a simplex tableau or a two-variable model into one PlaneProblem of exact lines and
 * half-planes, and finds points on it. ofTableau solves the named basis and rewrites rows and
 * objective in the two variables left out; ofModel copies a model's rows and turns its bounds into
 * lines. Only ofTableau fills variableLines, which vertexOfBasis needs, so a model's picture gives
 * no vertex for a basis. vertexOfBasis and nearestCrossing both get their points from meet.
 */
#include "plane/Plane.h"

#include <cmath>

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
    // Index 0 stays unused, as variables count from 1. Numbers out of range or repeated are
    // refused, so the m distinct ones leave exactly two variables out.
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
    // The last row holds the objective's coefficients with the sign reversed: -3 there means c =
    // 3. The constant in column n + 1 is read below as it stands.
    for (std::int32_t j = 1; j <= n; ++j)
        c.push_back(-at(m + 1, j));
    exact::BasisInverse inverse(m, n, a, b, c);
    if (!inverse.factor(basis)) {
        out.refusal = NoPicture::BasisNotCanonical;
        return out;
    }
    // Going upwards puts the lower-numbered non-basic variable on the x axis: with n = 4 and basis
    // {2, 3}, x is X1 and y is X4.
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
        // Solved values follow the order of basis, not of the variables. For x1 + 2x2 + x3 = 4
        // with basis {3} the row is x + 2y <= 4, labelled for X3; the list takes its copy before
        // the sense turns to Equal.
        Constraint row{ax[at], ay[at], bBar[at], Sense::LessEqual, state::variableName(basis[at])};
        p.constraints.push_back(row);
        row.sense = Sense::Equal;
        p.variableLines[std::size_t(basis[at] - 1)] = row;
    }
    // L = b0 + c_B^T x_B + c_N^T x_N with x_B = bbar - abar x_N.
    p.c0 = at(m + 1, n + 1);
    for (std::int32_t k = 1; k <= m; ++k)
        p.c0 += c[std::size_t(basis[std::size_t(k - 1)] - 1)] * bBar[std::size_t(k - 1)];
    // Replacing the basic variables changes the coefficient: one with c = 2 and abar = 3 in the x
    // column takes 6 off cx.
    p.cx = c[std::size_t(out.xVariable - 1)] - inverse.priced(out.xVariable);
    p.cy = c[std::size_t(out.yVariable - 1)] - inverse.priced(out.yVariable);
    return out;
}

std::optional<PlaneProblem> ofModel(const model::LinearProblem &model)
{
    if (model.variables.size() != 2 || model.objective.size() != 2) return std::nullopt;
    PlaneProblem p;
    p.xName = model.variables[0].name;
    p.yName = model.variables[1].name;
    p.direction = model.maximize ? solver::Direction::Maximum : solver::Direction::Minimum;
    p.c0 = model.objectiveConstant;
    p.cx = model.objective[0];
    p.cy = model.objective[1];
    for (std::size_t i = 0; i < model.constraints.size(); ++i) {
        const model::Constraint &row = model.constraints[i];
        if (row.coefficients.size() != 2) return std::nullopt;
        const Sense sense = row.sense == model::Sense::Less      ? Sense::LessEqual
                            : row.sense == model::Sense::Greater ? Sense::GreaterEqual
                                                                 : Sense::Equal;
        p.constraints.push_back({row.coefficients[0], row.coefficients[1], row.rhs, sense,
                                 row.name.empty() ? "(" + std::to_string(i + 1) + ")" : row.name});
    }
    // The bounds: x >= 0 is the axis, shaded by the region's own clipping;
    // any other bound is a line named after its variable.
    for (int v = 0; v < 2; ++v) {
        const model::Variable &var = model.variables[std::size_t(v)];
        const Rational a = v == 0 ? 1 : 0, b = v == 0 ? 0 : 1;
        bool &nonNegative = v == 0 ? p.xNonNegative : p.yNonNegative;
        // Holds for a lower bound of exactly 0; with none, or another, the axis does not limit the
        // region.
        nonNegative = var.lower && sgn(*var.lower) == 0;
        if (var.lower && var.upper && *var.lower == *var.upper) {
            p.constraints.push_back({a, b, *var.lower, Sense::Equal, var.name});
            continue;
        }
        if (var.lower && !nonNegative) p.constraints.push_back({a, b, *var.lower, Sense::GreaterEqual, var.name});
        if (var.upper) p.constraints.push_back({a, b, *var.upper, Sense::LessEqual, var.name});
    }
    return p;
}

Point nearestCrossing(const PlaneProblem &problem, long double x, long double y)
{
    std::vector<Constraint> lines{{1, 0, 0, Sense::Equal, {}}, {0, 1, 0, Sense::Equal, {}}};
    lines.insert(lines.end(), problem.constraints.begin(), problem.constraints.end());
    std::optional<Point> best;
    // Both the limit and the best so far: at (3, 1) it starts at 5e-9. Doubles serve for
    // comparing; the point returned is the exact crossing.
    long double bestDistance = 1e-9L * (1 + std::fabs(x) + std::fabs(y));
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (const auto p = meet(lines[i], lines[j])) {
                const long double d = std::fabs(p->x.get_d() - x) + std::fabs(p->y.get_d() - y);
                if (d <= bestDistance) {
                    bestDistance = d;
                    best = p;
                }
            }
    return best ? *best : Point{exact::fromDecimal(x), exact::fromDecimal(y)};
}

std::optional<Point> meet(const Constraint &p, const Constraint &q)
{
    // Cramer's rule; the senses play no part. x + y = 4 and x - y = 1 give det = -2, x = -5 / -2 =
    // 5/2, y = -3 / -2 = 3/2.
    const Rational det = p.a * q.b - p.b * q.a;
    if (sgn(det) == 0) return std::nullopt;
    return Point{Rational((p.c * q.b - p.b * q.c) / det), Rational((p.a * q.c - p.c * q.a) / det)};
}

std::optional<Point> vertexOfBasis(const PlaneProblem &problem, const std::vector<std::int32_t> &basis)
{
    const std::size_t n = problem.variableLines.size();
    std::vector<char> basic(n + 1, 0);
    // Numbers outside 1..n are passed over and repeats count once; how many variables stay out
    // then decides.
    for (std::int32_t k : basis)
        if (k >= 1 && std::size_t(k) <= n) basic[std::size_t(k)] = 1;
    std::vector<std::size_t> out;
    for (std::size_t j = 1; j <= n; ++j)
        if (!basic[j]) out.push_back(j);
    if (out.size() != 2) return std::nullopt;
    return meet(problem.variableLines[out[0] - 1], problem.variableLines[out[1] - 1]);
}

} // namespace plane
