// Gomory's method against GLPK's branch and cut (glpsol, integer columns):
// random problems of 2-6 variables and 2-5 rows of integer data, <= and >=
// rows, both goals, pure and mixed. The relaxation is solved by the
// program's own run from any basis in 80 bits; its final basis is taken into
// exact fractions, and the cuts go on from there. The status and the
// integer optimum must be GLPK's (exactly for pure problems, whose optimum is
// an integer), and the point found must satisfy every row exactly. A run that
// stalls stops at the cut bound with a true bound on GLPK's optimum.
#include <QtTest>

#include <random>

#include "integer/CuttingPlanes.h"
#include "solver/SolveRun.h"
#include "support/Problems.h"
#include "support/RecorderHost.h"
#include "support/Referees.h"

using exact::Rational;
using integer::CutEnd;

namespace {

struct Natural {
    int variables = 0;
    std::vector<std::vector<int>> rows; // coefficients, then the free term
    std::vector<bool> less;             // <= or >=
    std::vector<int> objective;
    bool maximize = false;
    std::vector<bool> integer; // per variable
};

Natural randomProblem(std::mt19937 &random, bool maximize, bool mixed)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    Natural p;
    p.maximize = maximize;
    p.variables = pick(2, 6);
    const int rows = pick(2, 5);
    // The last row bounds the region, so that both goals have an optimum
    // whenever the rows are feasible.
    for (int i = 0; i < rows - 1; ++i) {
        std::vector<int> row;
        for (int j = 0; j < p.variables; ++j)
            row.push_back(pick(-3, 9));
        row.push_back(pick(1, 30));
        p.rows.push_back(row);
        p.less.push_back(pick(0, 2) != 0);
    }
    std::vector<int> bound;
    for (int j = 0; j < p.variables; ++j)
        bound.push_back(pick(1, 4));
    bound.push_back(pick(5, 40));
    p.rows.push_back(bound);
    p.less.push_back(true);
    for (int j = 0; j < p.variables; ++j)
        p.objective.push_back(pick(-5, 9));
    for (int j = 0; j < p.variables; ++j)
        p.integer.push_back(!mixed || j % 2 == 0 || pick(0, 1) == 1);
    if (mixed) p.integer[std::size_t(p.variables - 1)] = false;
    return p;
}

QString lpText(const Natural &p)
{
    const auto terms = [](const std::vector<int> &c, int count) {
        QString s;
        for (int j = 0; j < count; ++j)
            s += QStringLiteral(" %1 %2 x%3")
                     .arg(c[std::size_t(j)] < 0 ? "-" : "+")
                     .arg(std::abs(c[std::size_t(j)]))
                     .arg(j + 1);
        return s;
    };
    QString text = p.maximize ? "Maximize\n" : "Minimize\n";
    text += " obj:" + terms(p.objective, p.variables) + "\nSubject To\n";
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        text += QStringLiteral(" r%1:").arg(i + 1) + terms(p.rows[i], p.variables) + (p.less[i] ? " <= " : " >= ")
                + QString::number(p.rows[i].back()) + "\n";
    QStringList general;
    for (int j = 0; j < p.variables; ++j)
        if (p.integer[std::size_t(j)]) general << QStringLiteral("x%1").arg(j + 1);
    return text + "General\n " + general.join(' ') + "\nEnd\n";
}

struct Mip {
    bool ran = false;
    char status = '?'; // o optimal, n no integer point, ...
    double objective = 0;
    QString output;
};

Mip glpsolMip(const QString &lp, const QString &dir)
{
    Mip mip;
    const QString file = dir + "/p.lp", solution = dir + "/p.sol";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return mip;
    f.write(lp.toUtf8());
    f.close();
    QProcess glpsol;
    glpsol.start(referees::toolPath("glpsol"), {"--lp", file, "-w", solution});
    if (!glpsol.waitForFinished(60000) || glpsol.exitCode() != 0) return mip;
    mip.output = QString::fromUtf8(glpsol.readAllStandardOutput());
    QFile s(solution);
    if (!s.open(QIODevice::ReadOnly)) return mip;
    for (const QString &line : QString::fromUtf8(s.readAll()).split('\n')) {
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        if (w.size() == 6 && w[0] == "s" && w[1] == "mip") {
            mip.ran = true;
            mip.status = w[4].at(0).toLatin1();
            mip.objective = w[5].toDouble();
        }
    }
    return mip;
}

// The table the user would type: x1..xk, then a slack (+1) or a surplus
// (-1) per row, named basic; L(x) = 0 - (-c x).
problems::Problem typedTable(const Natural &p)
{
    const int m = int(p.rows.size());
    const int n = p.variables + m;
    problems::Problem t{n, {}, {}};
    for (int i = 0; i < m; ++i) {
        problems::Row row(std::size_t(n + 1), 0);
        for (int j = 0; j < p.variables; ++j)
            row[std::size_t(j)] = p.rows[std::size_t(i)][std::size_t(j)];
        row[std::size_t(p.variables + i)] = p.less[std::size_t(i)] ? 1 : -1;
        row[std::size_t(n)] = p.rows[std::size_t(i)].back();
        t.rows.push_back(row);
        t.basis.push_back(p.variables + i + 1);
    }
    problems::Row objective(std::size_t(n + 1), 0);
    for (int j = 0; j < p.variables; ++j)
        objective[std::size_t(j)] = -p.objective[std::size_t(j)];
    t.rows.push_back(objective);
    return t;
}

// "" when x (the table's columns) satisfies every row exactly, is integer
// where it must be and gives L = value; else what is wrong.
std::string checkPoint(const Natural &p, const std::vector<Rational> &x, const Rational &value)
{
    const int m = int(p.rows.size());
    if (int(x.size()) != p.variables + m) return "the point has " + std::to_string(x.size()) + " columns";
    Rational l = 0;
    for (int j = 0; j < p.variables; ++j) {
        if (x[std::size_t(j)] < 0) return "x" + std::to_string(j + 1) + " < 0";
        if (p.integer[std::size_t(j)] && x[std::size_t(j)].get_den() != 1)
            return "x" + std::to_string(j + 1) + " = " + x[std::size_t(j)].get_str() + " is not an integer";
        l += p.objective[std::size_t(j)] * x[std::size_t(j)];
    }
    for (int i = 0; i < m; ++i) {
        Rational lhs = 0;
        for (int j = 0; j < p.variables; ++j)
            lhs += p.rows[std::size_t(i)][std::size_t(j)] * x[std::size_t(j)];
        const Rational &s = x[std::size_t(p.variables + i)];
        if (s < 0 || lhs + (p.less[std::size_t(i)] ? s : -s) != p.rows[std::size_t(i)].back())
            return "row " + std::to_string(i + 1) + " does not hold";
    }
    if (l != value) return "L at the point is " + l.get_str() + ", not " + value.get_str();
    return {};
}

} // namespace

class GomoryRefereeTest : public QObject {
    Q_OBJECT

private slots:
    void againstGlpk_data()
    {
        QTest::addColumn<bool>("maximize");
        QTest::addColumn<bool>("mixed");
        QTest::addColumn<int>("seed");
        // clang-format off
        QTest::newRow("pure, minimum") << false << false << 1;
        QTest::newRow("pure, maximum") << true << false << 2;
        QTest::newRow("mixed, minimum") << false << true << 3;
        QTest::newRow("mixed, maximum") << true << true << 4;
        // clang-format on
    }
    void againstGlpk()
    {
        REQUIRE_INSTALLED(!referees::toolPath("glpsol").isEmpty(), "glpsol");
        QFETCH(bool, maximize);
        QFETCH(bool, mixed);
        QFETCH(int, seed);
        QTemporaryDir dir;
        std::mt19937 random{std::uint32_t(seed)};
        int optima = 0, empty = 0;
        int stalled = 0, dropped = 0;
        for (int sample = 0; sample < 40; ++sample) {
            const Natural p = randomProblem(random, maximize, mixed);
            const QString lp = lpText(p);
            const QByteArray what = ("sample " + QString::number(sample) + ":\n" + lp).toUtf8();
            const Mip mip = glpsolMip(lp, dir.path());
            QVERIFY2(mip.ran, what + mip.output.toUtf8());

            const problems::Problem typed = typedTable(p);
            problems::load(typed);
            testing::RecorderHost host(typed.n);
            host.options.artificialBasis = true;
            host.options.direction = maximize ? solver::Direction::Maximum : solver::Direction::Minimum;
            const solver::RunOutcome relaxed = solver::runSolve(host, host.options);
            if (relaxed.kind == solver::OutcomeKind::NoFeasibleSolution) {
                QVERIFY2(mip.status == 'n', what);
                ++empty;
                continue;
            }
            QVERIFY2(relaxed.kind == solver::OutcomeKind::Optimum, what);
            QVERIFY2(relaxed.equations == typed.m(), what + " (an equation was removed)");

            integer::ProgramTable program;
            program.m = typed.m();
            program.n = typed.n;
            program.direction = host.options.direction;
            for (const auto &row : typed.rows)
                program.rows.insert(program.rows.end(), row.begin(), row.end());
            for (std::int32_t i = 1; i <= program.m; ++i)
                program.basis.push_back(relaxed.basis[i]);
            program.integer = p.integer;
            program.integer.resize(std::size_t(typed.n), !mixed);
            const integer::Conversion exactTable = integer::exactRelaxation(program);
            QVERIFY2(exactTable.table, what);

            const integer::CutRun run = integer::solveByCuts(*exactTable.table);
            const integer::CutOutcome &o = run.outcome;
            dropped += int(run.notes.size());
            if (o.kind == CutEnd::NoIntegerSolution) {
                QVERIFY2(mip.status == 'n', what + QByteArray::fromStdString(integer::outcomeText(o)));
                ++empty;
                continue;
            }
            // Gomory's method with the program's dual rule (not the
            // lexicographic one of the proof of finiteness) can stall; it must
            // then stop at the cut bound with a true bound on GLPK's optimum.
            if (o.kind == CutEnd::CutLimit && mip.status == 'o') {
                const double bound = o.value.get_d(), optimum = mip.objective;
                QVERIFY2(maximize ? bound >= optimum - 1e-9 * std::max(1.0, std::abs(optimum))
                                  : bound <= optimum + 1e-9 * std::max(1.0, std::abs(optimum)),
                         what + QByteArray::fromStdString(integer::outcomeText(o)).left(300));
                ++stalled;
                continue;
            }
            QVERIFY2(o.kind == CutEnd::IntegerOptimum,
                     what + QByteArray::fromStdString(integer::outcomeText(o)).left(300));
            QVERIFY2(mip.status == 'o', what + "GLPK's status " + mip.status);
            if (mixed)
                QVERIFY2(referees::close(o.value.get_d(), mip.objective),
                         what + QByteArray::fromStdString(o.value.get_str()));
            else
                QVERIFY2(o.value == Rational(mip.objective), what + QByteArray::fromStdString(o.value.get_str()));
            const std::string wrong = checkPoint(p, o.point, o.value);
            QVERIFY2(wrong.empty(), what + QByteArray::fromStdString(wrong));
            ++optima;
        }
        // Both statuses come up among the samples.
        qInfo("%d integer optima, %d problems without an integer point, %d stopped at the cut bound, %d cut rows "
              "dropped",
              optima, empty, stalled, dropped);
        QVERIFY(optima > 0);
    }
};

QTEST_GUILESS_MAIN(GomoryRefereeTest)
#include "test_gomory_referee.moc"
