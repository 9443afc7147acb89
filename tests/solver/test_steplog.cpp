// The step log: block layout in the results grid, labels and number texts.
#include <QtTest/QTest>

#include "Fixtures.h"
#include "solver/LogModel.h"
#include "solver/StepLog.h"
#include "solver/Tableau.h"

using namespace testing;

class StepLogTest : public QObject {
    Q_OBJECT

private slots:
    void twoBlocks()
    {
        // The minimum example: step 0, then the final table at step 2.
        setProblem(4, {3, 4}, {});
        setWorkTable(MinExample);
        RecorderHost host(4);

        solver::ShowStep(host, 0);
        COMPARE_GRID(host.grid, expectedGrid(4, {MinStep0}));
        QCOMPARE(state::Problem.ResultRow, 4); // m + 2

        state::Problem.Basis[1] = 1;
        state::Problem.Basis[2] = 2;
        setWorkTable(MinExampleAfter2);
        solver::ShowStep(host, 2);
        COMPARE_GRID(host.grid, expectedGrid(4, {MinStep0, MinStep2}));
        QCOMPARE(host.grid.size(), std::size_t(10)); // 2m + 6
        QCOMPARE(state::Problem.ResultRow, 9);       // 2m + 5
        QVERIFY(host.faults.empty());
    }

    void firstBlockOverwritesAnEarlierLog()
    {
        // What an earlier run left: more rows, text in every cell.
        setProblem(4, {3, 4}, {});
        setWorkTable(MinExample);
        RecorderHost host(4);
        host.grid.assign(12, TextRow(6, "old"));
        host.grid[0] = expectedGrid(4, {})[0];
        state::Problem.ResultRow = 0;

        solver::ShowStep(host, 0);
        COMPARE_GRID(host.grid, expectedGrid(4, {MinStep0})); // m + 3 rows, no "old" left
    }

    void laterBlockClearsItsBlankRow()
    {
        setProblem(4, {3, 4}, {});
        setWorkTable(MinExample);
        RecorderHost host(4);
        solver::ShowStep(host, 0);
        host.grid.resize(12, TextRow(6, "old")); // rows 5.. hold old text

        state::Problem.Basis[1] = 1;
        state::Problem.Basis[2] = 2;
        setWorkTable(MinExampleAfter2);
        solver::ShowStep(host, 2);
        COMPARE_GRID(host.grid, expectedGrid(4, {MinStep0, MinStep2}));
    }

    void numberTexts()
    {
        // The table's values exactly as the number format writes them, and
        // labels for any basis entry, including one above n.
        setProblem(3, {2, 7}, {});
        setWorkTable({{0.5L, -0.5L, -0.0L, 1e-5L}, {1.5e20L, 1e15L, 123456.789L, -2.5L}, {0.1L, 1e-4L, 1e30L, -8}});
        RecorderHost host(3);
        solver::ShowStep(host, 0);
        COMPARE_GRID(host.grid, expectedGrid(3, {Block{0,
                                                       {"X2", "X7", "L(x)"},
                                                       {{"0,5", "-0,5", "0", "1E-5"},
                                                        {"1,5E20", "1E15", "123456,789", "-2,5"},
                                                        {"0,1", "0,0001", "1E30", "-8"}}}}));
    }

    void stepNumberInHeader_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("header");
        // clang-format off
        QTest::newRow("0") << 0 << "Крок 0:";
        QTest::newRow("36") << 36 << "Крок 36:";
        QTest::newRow("2147483646") << 2147483646 << "Крок 2147483646:";
        // clang-format on
    }
    void stepNumberInHeader()
    {
        QFETCH(int, step);
        QFETCH(QString, header);
        setProblem(2, {1}, {});
        RecorderHost host(2);
        state::Problem.ResultRow = 3; // a later block: header at row 5
        solver::ShowStep(host, step);
        QCOMPARE(host.grid.size(), std::size_t(8));
        QCOMPARE(QString::fromStdString(host.grid[5][0]), header);
        QCOMPARE(state::Problem.ResultRow, 7);
    }

    void fullSize()
    {
        // m = 100, n = 101: 103 rows after step 0, 206 after a final block,
        // and never a cell outside columns 0..102.
        const std::int32_t m = 100, n = 101;
        std::vector<std::int32_t> b;
        for (std::int32_t i = 1; i <= m; ++i)
            b.push_back(i + 1);
        setProblem(n, b, {});
        for (std::int32_t r = 1; r <= m + 1; ++r)
            for (std::int32_t c = 1; c <= n + 1; ++c)
                state::Problem.WorkTable(r, c) = r * 1000 + c;
        RecorderHost host(n);
        solver::ShowStep(host, 0);
        QCOMPARE(host.grid.size(), std::size_t(103));
        solver::ShowStep(host, 5);
        QCOMPARE(host.grid.size(), std::size_t(206));
        QCOMPARE(state::Problem.ResultRow, 205);
        QVERIFY(host.faults.empty());
        QCOMPARE(host.grid[104][0], std::string("Крок 5:"));
        QCOMPARE(host.grid[105][0], std::string("X2"));
        QCOMPARE(host.grid[204][0], std::string("X101"));
        QCOMPARE(host.grid[205][0], std::string("L(x)"));
        QCOMPARE(host.grid[205][102], std::string("101102"));
        QCOMPARE(host.grid[103][50], std::string(""));
    }

    void finalPointOfTheLatestBlock()
    {
        // m = 3, n = 3 and one artificial column: X2 basic in equation 1,
        // the artificial R1 in equation 2, none in equation 3 (removed).
        solver::StepLogModel log;
        log.start(3, 3, 1);
        QVERIFY(!log.finalPoint(3));
        state::Table<4, 4> t;
        state::BasisArray basis;
        basis[1] = 2;
        basis[2] = 4;
        basis[3] = 0;
        t(1, 4) = 5;
        t(2, 4) = 7;
        t(3, 4) = 8;
        t(4, 4) = 9;
        log.append(0, solver::Tableau(t, basis, 3, 3), solver::Stage::PhaseOne);
        // The latest block's, not the first one's.
        basis[1] = 3;
        t(1, 4) = 6;
        t(4, 4) = 11;
        log.append(1, solver::Tableau(t, basis, 3, 3), solver::Stage::PhaseTwo);
        const std::optional<solver::FinalPoint> point = log.finalPoint(3);
        QVERIFY(point);
        QCOMPARE(point->x, (std::vector<state::Extended>{0, 0, 6}));
        QVERIFY(point->value == 11);
        // A variable past the count asked for is left out.
        QCOMPARE(log.finalPoint(2)->x, (std::vector<state::Extended>{0, 0}));
        log.clear();
        QVERIFY(!log.finalPoint(3));
    }
};

QTEST_APPLESS_MAIN(StepLogTest)
#include "test_steplog.moc"
