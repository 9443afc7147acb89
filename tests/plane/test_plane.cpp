// The graphical method's geometry: the region's corners against an
// enumeration of every pair of lines kept when feasible (bounded, open,
// empty, degenerate, a point, a segment); the open directions of an
// unbounded region; the plane of a typed tableau and the vertices of its
// bases against the worked example's tables; a model of two variables
// drawn in its own, its bounds (free, shifted, upper, fixed) against an
// enumeration made from the model itself.
#include <QtTest/QTest>

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "plane/Plane.h"
#include "plane/Region.h"
#include "support/Problems.h"

using plane::Constraint;
using plane::Point;
using plane::Rational;
using plane::Sense;

namespace {

using Constraints = std::vector<Constraint>;
using Points = std::vector<Point>;

constexpr Sense LE = Sense::LessEqual, GE = Sense::GreaterEqual, EQ = Sense::Equal;

plane::PlaneProblem problemOf(const Constraints &constraints)
{
    plane::PlaneProblem p;
    p.xName = "x";
    p.yName = "y";
    p.constraints = constraints;
    return p;
}

bool satisfies(const Point &p, const Constraint &k)
{
    const Rational v = k.a * p.x + k.b * p.y;
    return k.sense == LE ? v <= k.c : k.sense == GE ? v >= k.c : v == k.c;
}

// Every point where two of the lines (the axes among them) meet, kept when
// it satisfies every constraint and x, y >= 0.
Points enumerated(const Constraints &constraints)
{
    Constraints lines{{1, 0, 0, EQ, {}}, {0, 1, 0, EQ, {}}};
    lines.insert(lines.end(), constraints.begin(), constraints.end());
    Points out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Rational det = lines[i].a * lines[j].b - lines[i].b * lines[j].a;
            if (det == 0) continue;
            const Point p{(lines[i].c * lines[j].b - lines[i].b * lines[j].c) / det,
                          (lines[i].a * lines[j].c - lines[i].c * lines[j].a) / det};
            if (p.x < 0 || p.y < 0) continue;
            if (!std::all_of(constraints.begin(), constraints.end(),
                             [&](const Constraint &k) { return satisfies(p, k); }))
                continue;
            if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
        }
    }
    return out;
}

QString text(const Points &points)
{
    QStringList parts;
    for (const Point &p : points)
        parts << QString::fromStdString("(" + exact::fractionText(p.x) + ", " + exact::fractionText(p.y) + ")");
    return parts.join(' ');
}

Points sorted(Points p)
{
    std::sort(p.begin(), p.end(),
              [](const Point &a, const Point &b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    return p;
}

// Directions scaled so that the larger of |x| and |y| is 1, and sorted: a
// ray compares as its direction, whatever its length.
Points directions(const Points &rays)
{
    Points out;
    for (const Point &r : rays) {
        const Rational ax = abs(r.x), ay = abs(r.y);
        const Rational scale = ax < ay ? ay : ax;
        out.push_back(scale == 0 ? r : Point{r.x / scale, r.y / scale});
    }
    return sorted(out);
}

// A model's point is feasible when it keeps every row and every bound.
bool feasible(const model::LinearProblem &m, const Point &p)
{
    const Rational v[2] = {p.x, p.y};
    for (int j = 0; j < 2; ++j) {
        const model::Variable &var = m.variables[std::size_t(j)];
        if ((var.lower && v[j] < *var.lower) || (var.upper && v[j] > *var.upper)) return false;
    }
    for (const model::Constraint &row : m.constraints) {
        const Rational lhs = row.coefficients[0] * p.x + row.coefficients[1] * p.y;
        if (row.sense == model::Sense::Less      ? lhs > row.rhs
            : row.sense == model::Sense::Greater ? lhs < row.rhs
                                                 : lhs != row.rhs)
            return false;
    }
    return true;
}

// Every point where two of the model's lines meet (its rows and the lines
// of its finite bounds, x >= 0 the axis), kept when feasible.
Points enumeratedModel(const model::LinearProblem &m)
{
    Constraints lines;
    for (const model::Constraint &row : m.constraints)
        lines.push_back({row.coefficients[0], row.coefficients[1], row.rhs, EQ, {}});
    for (int j = 0; j < 2; ++j)
        for (const auto &bound : {m.variables[std::size_t(j)].lower, m.variables[std::size_t(j)].upper})
            if (bound) lines.push_back({j == 0 ? 1 : 0, j == 0 ? 0 : 1, *bound, EQ, {}});
    Points out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (const auto p = plane::meet(lines[i], lines[j]))
                if (feasible(m, *p) && std::find(out.begin(), out.end(), *p) == out.end()) out.push_back(*p);
    return out;
}

using Bound = std::optional<Rational>;

model::LinearProblem modelOf(Bound xLow, Bound xHigh, Bound yLow, Bound yHigh,
                             std::vector<std::tuple<Rational, Rational, model::Sense, Rational>> rows)
{
    model::LinearProblem m;
    m.maximize = true;
    m.objective = {1, 2};
    m.variables = {{"x1", xLow, xHigh}, {"x2", yLow, yHigh}};
    for (const auto &[a, b, sense, c] : rows)
        m.constraints.push_back({"", {a, b}, sense, c});
    return m;
}

} // namespace

Q_DECLARE_METATYPE(Constraints)
Q_DECLARE_METATYPE(model::LinearProblem)
Q_DECLARE_METATYPE(Point)

class TestPlane : public QObject {
    Q_OBJECT

private slots:
    void region_data()
    {
        QTest::addColumn<Constraints>("constraints");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<bool>("bounded");
        QTest::addColumn<int>("corners");
        QTest::addColumn<QString>("rays"); // directions, scaled to a largest |coordinate| of 1, sorted
        // clang-format off
        QTest::newRow("bounded pentagon") << Constraints{{1, 1, 4, LE, {}}, {1, -1, 1, LE, {}}, {0, 1, 3, LE, {}}} << false << true << 5 << "";
        QTest::newRow("open between two lines") << Constraints{{1, -1, 1, LE, {}}, {-1, 1, 2, LE, {}}} << false << false << 3 << "(1, 1) (1, 1)";
        QTest::newRow("open, only the axes") << Constraints{} << false << false << 1 << "(0, 1) (1, 0)";
        QTest::newRow("open, a >= row") << Constraints{{1, 1, 2, GE, {}}} << false << false << 2 << "(0, 1) (1, 0)";
        QTest::newRow("open, steeper than the diagonal") << Constraints{{2, -1, 0, GE, {}}, {1, -3, -3, LE, {}}} << false << false << 1 << "(1/2, 1) (1, 1/3)";
        QTest::newRow("empty") << Constraints{{1, 1, 1, LE, {}}, {1, 1, 2, GE, {}}} << true << true << 0 << "";
        QTest::newRow("empty by a negative bound") << Constraints{{1, 0, -1, GE, {}}, {1, 0, -2, LE, {}}} << true << true << 0 << "";
        QTest::newRow("three lines through a corner") << Constraints{{1, 1, 2, LE, {}}, {1, 0, 1, LE, {}}, {0, 1, 1, LE, {}}, {1, -1, 0, LE, {}}} << false << true << 3 << "";
        QTest::newRow("a single point") << Constraints{{1, 1, 0, LE, {}}} << false << true << 1 << "";
        QTest::newRow("a segment") << Constraints{{1, 1, 2, EQ, {}}} << false << true << 2 << "";
        QTest::newRow("a segment cut by a bound") << Constraints{{2, 3, 6, EQ, {}}, {1, 0, 2, LE, {}}} << false << true << 2 << "";
        QTest::newRow("thirds and sevenths") << Constraints{{Rational(1, 3), Rational(1, 7), 1, LE, {}}, {Rational(-2, 5), 1, Rational(1, 2), LE, {}}} << false << true << 4 << "";
        QTest::newRow("an open ray along an equality") << Constraints{{1, -1, 1, EQ, {}}} << false << false << 1 << "(1, 1) (1, 1)";
        // clang-format on
    }
    void region()
    {
        QFETCH(Constraints, constraints);
        QFETCH(bool, empty);
        QFETCH(bool, bounded);
        QFETCH(int, corners);
        QFETCH(QString, rays);
        const plane::Region r = plane::feasibleRegion(problemOf(constraints));
        QCOMPARE(r.empty, empty);
        QCOMPARE(r.bounded, bounded);
        QCOMPARE(text(sorted(r.vertices)), text(sorted(enumerated(constraints))));
        QCOMPARE(int(r.vertices.size()), corners);
        // Counter-clockwise: every turn to the left.
        const std::size_t k = r.vertices.size();
        if (bounded && k >= 3) {
            for (std::size_t i = 0; i < k; ++i) {
                const Point &o = r.vertices[i], &p = r.vertices[(i + 1) % k], &q = r.vertices[(i + 2) % k];
                QVERIFY(sgn((p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x)) > 0);
            }
        }
        // An open region goes on along its rays: far out along each, every
        // point is feasible.
        QCOMPARE(r.rays.empty(), bounded);
        QCOMPARE(text(directions(r.rays)), rays);
        for (const Point &ray : r.rays) {
            for (const Point &from : r.vertices) {
                const bool onRay = std::any_of(r.vertices.begin(), r.vertices.end(), [&](const Point &v) {
                    const Point far{v.x + 1000 * ray.x, v.y + 1000 * ray.y};
                    return far.x >= 0 && far.y >= 0
                           && std::all_of(constraints.begin(), constraints.end(),
                                          [&](const Constraint &c) { return satisfies(far, c); });
                });
                QVERIFY2(onRay, qPrintable(text({ray}) + " from " + text({from})));
            }
        }
    }

    void ofModel_data()
    {
        using model::Sense;
        QTest::addColumn<model::LinearProblem>("model");
        QTest::addColumn<bool>("bounded");
        QTest::addColumn<int>("corners");
        const Bound zero = Rational(0), none;
        // clang-format off
        QTest::newRow("x >= 0, y >= 0, rows only") << modelOf(zero, none, zero, none, {{1, 1, Sense::Less, 4}, {1, -1, Sense::Less, 2}}) << true << 4;
        QTest::newRow("y free, rows keep it above -1") << modelOf(zero, none, none, none, {{1, 1, Sense::Less, 4}, {1, -1, Sense::Less, 2}, {0, 1, Sense::Greater, -1}}) << true << 4;
        QTest::newRow("y shifted: y >= -1") << modelOf(zero, none, Rational(-1), none, {{1, 1, Sense::Less, 4}, {1, -1, Sense::Less, 2}}) << true << 4;
        QTest::newRow("x in [1, 3]") << modelOf(Rational(1), Rational(3), zero, none, {{1, 1, Sense::Less, 5}}) << true << 4;
        QTest::newRow("x fixed at 2: a segment") << modelOf(Rational(2), Rational(2), zero, none, {{1, 1, Sense::Less, 5}}) << true << 2;
        QTest::newRow("both free, open") << modelOf(none, none, none, none, {{1, 1, Sense::Greater, 1}, {1, -1, Sense::Less, 1}, {-1, 1, Sense::Less, 1}}) << false << 2;
        QTest::newRow("an equality row, x <= 3") << modelOf(zero, Rational(3), zero, none, {{1, 2, Sense::Equal, 4}}) << true << 2;
        QTest::newRow("empty: x >= 1 against x + y <= 1/2") << modelOf(Rational(1), none, zero, none, {{1, 1, Sense::Less, Rational(1, 2)}}) << true << 0;
        // clang-format on
    }
    void ofModel()
    {
        QFETCH(model::LinearProblem, model);
        QFETCH(bool, bounded);
        QFETCH(int, corners);
        const auto p = plane::ofModel(model);
        QVERIFY(p);
        QCOMPARE(p->xName, std::string("x1"));
        QCOMPARE(p->direction, solver::Direction::Maximum);
        QCOMPARE(p->cy, Rational(2));
        const plane::Region r = plane::feasibleRegion(*p);
        QCOMPARE(r.empty, corners == 0);
        QCOMPARE(r.bounded, bounded);
        QCOMPARE(text(sorted(r.vertices)), text(sorted(enumeratedModel(model))));
        QCOMPARE(int(r.vertices.size()), corners);
        // A row without a name of its own is labelled by its number.
        QCOMPARE(p->constraints.front().label, std::string("(1)"));
        // Each corner's nearest crossing from its 80-bit value is itself.
        for (const Point &v : r.vertices)
            QVERIFY(plane::nearestCrossing(*p, (long double)v.x.get_d() + 1e-13L, (long double)v.y.get_d()) == v);

        model.variables.push_back({"x3", Rational(0), {}});
        model.objective.push_back(1);
        for (auto &row : model.constraints)
            row.coefficients.push_back(1);
        QVERIFY(!plane::ofModel(model));
    }

    // The worked example: X3, X4 basic, so the axes are X1 and X2, the rows
    // x1 + x2 <= 5 and x2 <= 3, L = -x1 - 2 x2; its bases' vertices are the
    // tables' values of X1 and X2.
    void workedExample()
    {
        const problems::Problem &p = problems::MinimumExample;
        std::vector<long double> table;
        for (const problems::Row &row : p.rows)
            table.insert(table.end(), row.begin(), row.end());
        const plane::TableauPlane tp = plane::ofTableau(p.m(), p.n, table, p.basis, solver::Direction::Minimum);
        QCOMPARE(tp.refusal, plane::NoPicture::None);
        QCOMPARE(tp.xVariable, 1);
        QCOMPARE(tp.yVariable, 2);
        QCOMPARE(tp.problem.xName, std::string("X1"));
        QCOMPARE(tp.problem.constraints.size(), std::size_t(2));
        QCOMPARE(tp.problem.cx, Rational(-1));
        QCOMPARE(tp.problem.cy, Rational(-2));
        QCOMPARE(tp.problem.c0, Rational(0));
        QCOMPARE(text(plane::feasibleRegion(tp.problem).vertices), QStringLiteral("(0, 0) (5, 0) (2, 3) (0, 3)"));
        QCOMPARE(text({*plane::vertexOfBasis(tp.problem, {3, 4})}), QStringLiteral("(0, 0)"));
        QCOMPARE(text({*plane::vertexOfBasis(tp.problem, {3, 2})}), QStringLiteral("(0, 3)"));
        QCOMPARE(text({*plane::vertexOfBasis(tp.problem, {1, 2})}), QStringLiteral("(2, 3)"));
        QVERIFY(!plane::vertexOfBasis(tp.problem, {1, 2, 3}));
    }

    // A named basis that is not a unit one: made canonical first, the
    // same region comes out in the other two variables.
    void basisMadeCanonical()
    {
        const problems::Problem &p = problems::MinimumExample;
        std::vector<long double> table;
        for (const problems::Row &row : p.rows)
            table.insert(table.end(), row.begin(), row.end());
        const plane::TableauPlane tp = plane::ofTableau(p.m(), p.n, table, {1, 2}, solver::Direction::Minimum);
        QCOMPARE(tp.refusal, plane::NoPicture::None);
        QCOMPARE(tp.xVariable, 3);
        QCOMPARE(tp.yVariable, 4);
        // x1 = 2 - x3 + x4 >= 0, x2 = 3 - x4 >= 0; L = -8 + x3 + x4.
        QCOMPARE(tp.problem.c0, Rational(-8));
        QCOMPARE(tp.problem.cx, Rational(1));
        QCOMPARE(tp.problem.cy, Rational(1));
        QCOMPARE(text(sorted(plane::feasibleRegion(tp.problem).vertices)),
                 QStringLiteral("(0, 0) (0, 3) (2, 0) (5, 3)"));

        QCOMPARE(plane::ofTableau(p.m(), p.n, table, {1, 1}, solver::Direction::Minimum).refusal,
                 plane::NoPicture::BasisNotCanonical);
        std::vector<long double> wider = table;
        QCOMPARE(plane::ofTableau(p.m(), p.n - 1, std::vector<long double>(std::size_t(3 * 4), 1), {1, 2},
                                  solver::Direction::Minimum)
                     .refusal,
                 plane::NoPicture::NotTwoVariables);
    }
};

QTEST_APPLESS_MAIN(TestPlane)
#include "test_plane.moc"
