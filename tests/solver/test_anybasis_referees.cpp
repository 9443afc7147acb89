// Runs from any basis against two other solvers: random problems with "<=",
// ">=" and "=" rows, written as the program's table (a slack or surplus
// column for each inequality) with a basis named from the slacks or at
// random, so that some start feasible, some as pseudo-plans and most from an
// artificial basis. Both methods must end as GLPK's glpsol (--nopresol, in
// double precision) and QSopt_ex's esolver (exact rationals) do: the same
// status, and the optimum within a relative 1e-9 of both; the optimum of
// the final basis, in exact fractions from the source table, is esolver's
// fraction for fraction.
#include <QtTest>

#include <QTemporaryDir>

#include <cmath>
#include <gmpxx.h>
#include <random>

#include "NaturalProblems.h"
#include "analysis/Sensitivity.h"
#include "exact/OutcomeCheck.h"
#include "exact/Rational.h"

namespace {

using namespace naturals;
using referees::close;
using referees::name;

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
        REQUIRE_INSTALLED(!referees::toolPath("glpsol").isEmpty(), "glpsol (Debian glpk-utils)");
        REQUIRE_INSTALLED(!referees::toolPath("esolver").isEmpty(), "esolver (Debian qsopt-ex)");
        exact::installOutcomeCheck(); // as the program does
    }

    void randomProblems()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString lpPath = dir.filePath(QStringLiteral("problem.lp"));
        std::mt19937 rng(20261216);
        int statuses[3] = {0, 0, 0};
        int optima = 0, exactOptima = 0;
        for (int k = 0; k < 150; ++k) {
            const Natural p = randomNatural(rng);
            const problems::Problem t = table(p, k % 3 == 2, rng);
            if (t.n <= t.m()) continue; // the program needs more variables than equations

            QVERIFY(writeLp(p, lpPath));
            const referees::Glpsol g = referees::glpsol(lpPath, dir.path());
            const referees::Esolver e = referees::esolver(lpPath, dir.path());
            QVERIFY2(g.ran && e.ran, qPrintable(g.output + e.output));
            QVERIFY2(g.status == e.status, (lpText(p) + g.statusLine + " / " + e.statusLine).c_str());
            if (g.status == Status::Optimal)
                QVERIFY2(close(g.objective, e.objective.get_d()),
                         (lpText(p) + g.statusLine + " / " + e.statusLine).c_str());

            for (auto method : {solver::ArtificialMethod::TwoPhase, solver::ArtificialMethod::MMethod}) {
                const Answer a = ours(t, p.maximum, method);
                // L* of the basis the run ended with, exact.
                std::optional<analysis::Optimum> basis;
                if (a.status == Status::Optimal) basis = analysis::Optimum::ofRun(solver::Passes);
                const std::string what = "problem " + std::to_string(k)
                                         + (method == solver::ArtificialMethod::MMethod ? " (M)" : " (two-phase)")
                                         + ":\n" + lpText(p) + "program: " + testing::visible(a.text) + " -> "
                                         + name(a.status) + "\nesolver: " + e.statusLine;
                QVERIFY2(a.status == e.status, what.c_str());
                if (a.status == Status::Optimal) {
                    QVERIFY2(close(a.value, e.objective.get_d()), what.c_str());
                    QVERIFY2(close(a.value, g.objective), what.c_str());
                    // An artificial basic at zero at the end leaves no basis
                    // of X's to analyse; the other optima are compared.
                    if (basis) {
                        const auto inFractions = analysis::analyseExact(*basis);
                        QVERIFY2(inFractions.refusal == analysis::Refusal::None, what.c_str());
                        QVERIFY2(inFractions.result.objective == e.objective,
                                 (what + "\nexact: " + exact::fractionText(inFractions.result.objective)).c_str());
                        ++exactOptima;
                    }
                    ++optima;
                }
            }
            if (e.status != Status::Other) ++statuses[int(e.status)];
        }
        // The draw covers every outcome.
        QVERIFY(statuses[0] > 10);
        QVERIFY(statuses[1] > 5);
        QVERIFY(statuses[2] > 2);
        qInfo("%d of %d optima compared with esolver's in fractions", exactOptima, optima);
        QVERIFY(exactOptima * 10 >= optima * 9);
    }
};

QTEST_GUILESS_MAIN(TestAnyBasisReferees)
#include "test_anybasis_referees.moc"
