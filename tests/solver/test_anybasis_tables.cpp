// A thousand random tables from any basis against QSopt_ex's exact esolver.
// Each is a small problem with "<=", ">=" and "=" rows and integer data,
// unbounded and infeasible ones as often as they come, written as the
// program's table with a basis named at random: duplicates and zero pivots
// as they fall, so that most runs start from an artificial basis, some as
// pseudo-plans. Rounding leaves residues of about 1e-19 where exact
// arithmetic has 0, and a search that takes one for a number enters, leaves
// or pivots on it: every run, by both methods, must end with esolver's
// status and, at an optimum, its value.
#include <QtTest>

#include <QTemporaryDir>

#include <random>

#include "NaturalProblems.h"
#include "exact/OutcomeCheck.h"

namespace {

using namespace naturals;
using referees::close;
using referees::name;

Natural randomNatural(std::mt19937_64 &rng)
{
    Natural p;
    p.m = 2 + int(rng() % 4);
    p.vars = 2 + int(rng() % 4);
    p.maximum = rng() % 2 == 0;
    std::uniform_int_distribution<int> coef(-3, 5), rhs(-6, 9), cost(-4, 4);
    for (int i = 0; i < p.m; ++i) {
        std::vector<int> row;
        for (int j = 0; j < p.vars; ++j)
            row.push_back(rng() % 3 == 0 ? 0 : coef(rng));
        p.a.push_back(row);
        p.b.push_back(rng() % 5 == 0 ? 0 : rhs(rng));
        p.sense.push_back(Sense(rng() % 3));
    }
    for (int j = 0; j < p.vars; ++j)
        p.c.push_back(cost(rng));
    return p;
}

} // namespace

class TestAnyBasisTables : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        REQUIRE_INSTALLED(!referees::toolPath("esolver").isEmpty(), "esolver (Debian qsopt-ex)");
        exact::installOutcomeCheck();
    }

    // Five draws of 200 tables each.
    void thousandTables_data()
    {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed = 20261218; seed < 20261223; ++seed)
            QTest::newRow(QByteArray::number(seed).constData()) << seed;
    }
    void thousandTables()
    {
        QFETCH(quint64, seed);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        std::mt19937_64 rng(seed);
        int statuses[3] = {0, 0, 0};
        std::vector<std::string> failures;
        for (int k = 0; k < 200;) {
            const Natural p = randomNatural(rng);
            const problems::Problem t = table(p, true, rng);
            if (t.n <= t.m()) continue; // the program needs more variables than equations
            ++k;
            const Answer e = esolverBounded(p, dir.path());
            QVERIFY2(e.status != Status::Other, (lpText(p) + e.text).c_str());
            ++statuses[int(e.status)];

            for (auto method : {solver::ArtificialMethod::TwoPhase, solver::ArtificialMethod::MMethod}) {
                const Answer a = ours(t, p.maximum, method);
                if (a.status == e.status && (a.status != Status::Optimal || close(a.value, e.value))) continue;
                std::string basis;
                for (std::int32_t b : t.basis)
                    basis += " X" + std::to_string(b);
                failures.push_back("table " + std::to_string(k)
                                   + (method == solver::ArtificialMethod::MMethod ? " (M)" : " (two-phase)") + ", basis"
                                   + basis + ":\n" + lpText(p) + "program: " + testing::visible(a.text) + " -> "
                                   + name(a.status) + "\nesolver: " + e.text + "\n");
            }
        }
        std::string report = std::to_string(failures.size()) + " runs disagree with esolver\n";
        for (std::size_t i = 0; i < failures.size() && i < 8; ++i)
            report += failures[i];
        QVERIFY2(failures.empty(), report.c_str());
        // The draw covers every outcome.
        QVERIFY(statuses[0] > 20);
        QVERIFY(statuses[1] > 20);
        QVERIFY(statuses[2] > 20);
    }
};

QTEST_GUILESS_MAIN(TestAnyBasisTables)
#include "test_anybasis_tables.moc"
