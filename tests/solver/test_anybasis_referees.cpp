// Runs from any basis against two other solvers: random problems with "<=",
// ">=" and "=" rows, written as the program's table (a slack or surplus
// column for each inequality) with a basis named from the slacks or at
// random, so that some start feasible, some as pseudo-plans and most from an
// artificial basis. Both methods must end as GLPK's glpsol (--nopresol, in
// double precision) and QSopt_ex's esolver (exact rationals) do: the same
// status, and the optimum within a relative 1e-9 of both.
#include <QtTest>

#include <QTemporaryDir>

#include <random>

#include "Referees.h"
#include "exact/OutcomeCheck.h"

namespace {

using namespace referees;

Natural randomNatural(std::mt19937 &rng)
{
    Natural p;
    p.m = 1 + int(rng() % 6);
    p.vars = 2 + int(rng() % 6);
    p.maximum = rng() % 2 == 0;
    std::uniform_int_distribution<int> coef(-4, 6), rhs(-8, 12), cost(-5, 5);
    for (int i = 0; i < p.m; ++i) {
        std::vector<int> row;
        for (int j = 0; j < p.vars; ++j)
            row.push_back(rng() % 4 == 0 ? 0 : coef(rng));
        p.a.push_back(row);
        p.b.push_back(rhs(rng));
        p.sense.push_back(Sense(rng() % 3));
    }
    // Mostly bounded: a last "<=" row over every variable, now and then left out.
    if (rng() % 5 != 0) {
        p.a.push_back(std::vector<int>(std::size_t(p.vars), 1));
        p.b.push_back(10 + int(rng() % 20));
        p.sense.push_back(Sense::Less);
        ++p.m;
    }
    for (int j = 0; j < p.vars; ++j)
        p.c.push_back(cost(rng));
    return p;
}

} // namespace

class TestAnyBasisReferees : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        if (toolPath("glpsol").isEmpty()) QSKIP("glpsol (glpk-utils) is not installed");
        if (toolPath("esolver").isEmpty()) QSKIP("esolver (qsopt-ex) is not installed");
        exact::installOutcomeCheck(); // as the program does
    }

    void randomProblems()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString lpPath = dir.filePath(QStringLiteral("problem.lp"));
        std::mt19937 rng(20261216);
        int statuses[3] = {0, 0, 0};
        for (int k = 0; k < 150; ++k) {
            const Natural p = randomNatural(rng);
            const problems::Problem t = table(p, k % 3 == 2, rng);
            if (t.n <= t.m()) continue; // the program needs more variables than equations

            QFile file(lpPath);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QByteArray::fromStdString(lpText(p)));
            file.close();
            const Answer g = glpsol(lpPath, dir.path());
            const Answer e = esolver(lpPath, dir.path());
            QVERIFY2(g.status == e.status, (lpText(p) + g.text + " / " + e.text).c_str());
            if (g.status == Status::Optimal)
                QVERIFY2(close(g.value, e.value), (lpText(p) + g.text + " / " + e.text).c_str());

            for (auto method : {solver::ArtificialMethod::TwoPhase, solver::ArtificialMethod::MMethod}) {
                const Answer a = ours(t, p.maximum, method);
                const std::string what = "problem " + std::to_string(k)
                                         + (method == solver::ArtificialMethod::MMethod ? " (M)" : " (two-phase)")
                                         + ":\n" + lpText(p) + "program: " + testing::visible(a.text) + " -> "
                                         + name(a.status) + "\nesolver: " + e.text;
                QVERIFY2(a.status == e.status, what.c_str());
                if (a.status == Status::Optimal) {
                    QVERIFY2(close(a.value, e.value), what.c_str());
                    QVERIFY2(close(a.value, g.value), what.c_str());
                }
            }
            if (e.status != Status::Other) ++statuses[int(e.status)];
        }
        // The draw covers every outcome.
        QVERIFY(statuses[0] > 10);
        QVERIFY(statuses[1] > 5);
        QVERIFY(statuses[2] > 2);
    }
};

QTEST_GUILESS_MAIN(TestAnyBasisReferees)
#include "test_anybasis_referees.moc"
