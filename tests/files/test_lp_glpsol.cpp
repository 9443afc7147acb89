// The LP export against an engineering solver: for problems whose run ends
// in an optimum, GLPK's glpsol reads the exported file and reports the same
// optimum to a relative 1e-9.
#include <QtTest>

#include <QTemporaryDir>

#include <cmath>
#include <vector>

#include "files/LpExport.h"
#include "files/ProblemFile.h"
#include "solver/SolveRun.h"
#include "state/Extended.h"
#include "state/ProblemState.h"
#include "support/Problems.h"
#include "support/RecorderHost.h"
#include "support/Referees.h"

using state::Problem;

namespace {

struct Case {
    int m = 0;
    int n = 0;
    bool maximum = false;
    std::vector<int> basis;
    std::vector<std::vector<long double>> rows; // m+1 rows of n+1 values
};

// A random bounded problem (Problems.h) with the extremum it is solved for.
Case randomCase(int m, int n, bool maximum, unsigned seed)
{
    const problems::Problem p = problems::randomBounded(m, n, seed);
    Case k;
    k.m = m;
    k.n = n;
    k.maximum = maximum;
    k.basis = p.basis;
    for (const problems::Row &row : p.rows)
        k.rows.emplace_back(row.begin(), row.end());
    return k;
}

} // namespace

Q_DECLARE_METATYPE(Case)

class TestLpGlpsol : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        REQUIRE_INSTALLED(!referees::toolPath("glpsol").isEmpty(), "glpsol (Debian glpk-utils)");
        QVERIFY(dir.isValid());
        state::establishFloatEnvironment();
    }

    void sameOptimum_data()
    {
        // clang-format off
        QTest::addColumn<Case>("problem");
        // The worked examples: the minimum found at step 2 and the maximum
        // that is optimal at step 0.
        Case minimum;
        minimum.m = 2;
        minimum.n = 4;
        minimum.basis = {3, 4};
        minimum.rows = {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}};
        QTest::newRow("worked example, minimum") << minimum;
        Case maximum = minimum;
        maximum.maximum = true;
        QTest::newRow("worked example, maximum at step 0") << maximum;
        // A basis that is not the slacks: the canonical form pivots first.
        Case pivoted = minimum;
        pivoted.basis = {1, 2};
        QTest::newRow("worked example from the basis X1, X2") << pivoted;

        const int sizes[][2] = {{1, 2}, {1, 101}, {3, 7}, {10, 30}, {25, 60}, {50, 101}};
        unsigned seed = 1;
        for (const auto &size : sizes)
            for (bool max : {false, true})
                QTest::addRow("random m = %d, n = %d, %s", size[0], size[1], max ? "max" : "min") << randomCase(size[0], size[1], max, seed++);
        // clang-format on
    }
    void sameOptimum()
    {
        QFETCH(Case, problem);
        Problem.reset();
        Problem.EquationCount = problem.m;
        Problem.VariableCount = problem.n;
        for (int i = 1; i <= problem.m; ++i)
            Problem.Basis[i] = problem.basis[std::size_t(i - 1)];
        static state::ProblemData data;
        data.m = problem.m;
        data.n = problem.n;
        data.maximum = problem.maximum;
        for (int r = 1; r <= problem.m + 1; ++r)
            for (int c = 1; c <= problem.n + 1; ++c)
                data.values(r, c) = Problem.SrcTable(r, c) = problem.rows[std::size_t(r - 1)][std::size_t(c - 1)];
        for (int i = 1; i <= problem.m; ++i)
            data.basis[i] = Problem.Basis[i];

        // The program's answer.
        testing::RecorderHost host(problem.n);
        host.options.direction = testing::goal(!problem.maximum);
        solver::runSolve(host, host.options);
        QString outcome;
        for (const std::string &event : host.events)
            if (event.find(": ") != std::string::npos) outcome = QString::fromStdString(event);
        QVERIFY2(outcome.startsWith(QStringLiteral("Information: Успіх")), qPrintable(outcome));
        const double ours = double(Problem.WorkTable(problem.m + 1, problem.n + 1));

        // glpsol's, from the exported file.
        std::string whyNot;
        const std::string lp = files::writeLp(data, whyNot);
        QVERIFY2(!lp.empty(), whyNot.c_str());
        const QString lpPath = dir.filePath(QStringLiteral("problem.lp"));
        QFile file(lpPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lp.data(), qint64(lp.size()));
        file.close();
        const referees::Glpsol g = referees::glpsol(lpPath, dir.path());
        QVERIFY2(g.ran, qPrintable(g.output));
        QVERIFY2(g.status == referees::Status::Optimal, g.statusLine.c_str());
        QVERIFY2(
            referees::close(ours, g.objective),
            qPrintable(QStringLiteral("program %1, glpsol %2").arg(ours, 0, 'g', 17).arg(g.objective, 0, 'g', 17)));
    }
};

QTEST_GUILESS_MAIN(TestLpGlpsol)
#include "test_lp_glpsol.moc"
