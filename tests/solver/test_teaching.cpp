// Teaching runs: a block after every pivot, one pass per Крок, the pivot of
// the next pass marked on each block, the log's memory budget, and the same
// outcomes and step numbers as a free run.
#include <QtTest/QTest>

#include "Fixtures.h"
#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "solver/SolveRun.h"

using namespace testing;
using solver::PivotMark;
using solver::RunLog;
using solver::Teaching;

namespace {

// The unbounded maximum: X1 enters and no row leaves.
const Rows MaxUnbounded = {{-1, 1, 1, 0, 2}, {0, 1, 0, 1, 3}, {-1, 0, 0, 0, 0}};
// A pivot whose row division overflows (X1 enters, row 1 leaves).
const Rows Overflowing = {{1e-4000L, 1e4000L, 1, 0, 1e-4000L}, {0, 0, 0, 1, 1}, {1, 0, 0, 0, 0}};

using Marks = std::vector<PivotMark>;

// The recorder with the two options, and Крок pressed each time the search
// waits while paused.
class TeachingHost : public RecorderHost {
public:
    using RecorderHost::RecorderHost;
    int stepPresses = 0;

    void waitForMessages() override
    {
        ++stepPresses;
        if (stepPresses > 1000) {
            faults.push_back("still stepping");
            isTerminated = true;
        }
        solver::Teaching.StepRequested = true;
    }
};

// The log as the results grid shows it: the titles, then every row.
Grid shownLog(int n)
{
    Grid g = expectedGrid(n, {});
    g.pop_back();
    for (int r = 1; r <= RunLog.rowCount(); ++r) {
        TextRow row;
        for (int c = 0; c <= n + 1; ++c)
            row.push_back(solver::logCellText(RunLog, c, r));
        g.push_back(row);
    }
    return g;
}

Marks marks()
{
    Marks out;
    for (std::size_t i = 0; i < RunLog.blockCount(); ++i)
        out.push_back(RunLog.block(i).pivot);
    return out;
}

struct Run {
    Events events;
    Rows table;
    int presses = 0;
};

Run solve(const std::vector<std::int32_t> &basis, const Rows &src, bool minimum, bool allSteps, bool stepByStep)
{
    setProblem(std::int32_t(src[0].size()) - 1, basis, src);
    TeachingHost host(state::Problem.VariableCount);
    host.options.direction = testing::goal(minimum);
    host.options.allSteps = allSteps;
    host.options.stepByStep = stepByStep;
    solver::runSolve(host, host.options);
    if (!host.faults.empty()) qWarning("%s", host.faults.front().c_str());
    return {host.events, workTable(), host.stepPresses};
}

} // namespace

Q_DECLARE_METATYPE(Marks)

class TeachingTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        Teaching = {};
        RunLog.setBudget(solver::StepLogModel::DefaultBudget);
    }

    void workedExampleStepByStep_data()
    {
        QTest::addColumn<bool>("allSteps");
        QTest::addColumn<bool>("stepByStep");
        // clang-format off
        QTest::newRow("every step") << true << false;
        QTest::newRow("step by step") << false << true;
        QTest::newRow("both") << true << true;
        // clang-format on
    }
    void workedExampleStepByStep()
    {
        // Step 0, 1 and 2, each once, the final block not written again;
        // each block marks the pivot that the next pass made.
        QFETCH(bool, allSteps);
        QFETCH(bool, stepByStep);
        setProblem(4, {3, 4}, MinExample);
        TeachingHost host(4);
        host.options.allSteps = allSteps;
        host.options.stepByStep = stepByStep;
        solver::runSolve(host, host.options);

        COMPARE_EVENTS(host.events, (Events{"lock", expect::success(true, "2", "6", "-8"), "unlock"}));
        COMPARE_GRID(shownLog(4), expectedGrid(4, {MinStep0, MinStep1, MinStep2}));
        QCOMPARE(marks(), (Marks{{2, 2}, {1, 1}, {0, 0}}));
        QCOMPARE(state::Problem.ResultRow, 14);
        QCOMPARE(host.locks.at(0).paused, false);
        // Крок: one press per pass, the one that finds the optimum included.
        QCOMPARE(host.stepPresses, stepByStep ? 3 : 0);
        // The cells are never written one by one: the grid shows the log.
        COMPARE_GRID(host.grid, expectedGrid(4, {}));
        QVERIFY(host.logShown >= 3);
        QVERIFY(host.faults.empty());
    }

    void plainRunKeepsItsBlocksAndPasses()
    {
        // Both options off: the grid gets today's two blocks, and the log
        // keeps the same two; the pass record keeps every pass's pivot for
        // other views.
        setProblem(4, {3, 4}, MinExample);
        TeachingHost host(4);
        solver::runSolve(host, host.options);
        COMPARE_GRID(host.grid, expectedGrid(4, {MinStep0, MinStep2}));
        COMPARE_GRID(shownLog(4), expectedGrid(4, {MinStep0, MinStep2}));
        Marks passes;
        for (std::int32_t k = 0; k < solver::Passes.passCount(); ++k)
            passes.push_back({solver::Passes.pass(k).row, solver::Passes.pass(k).col});
        QCOMPARE(passes, (Marks{{2, 2}, {1, 1}, {0, 0}})); // the last pass found the optimum
        QVERIFY(!solver::Passes.overflowed());
        QCOMPARE(host.logShown, 0);
    }

    void steppedRunEndsAsAFreeRun_data()
    {
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("src");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("lastStep");
        // clang-format off
        QTest::newRow("optimum") << Basis{3, 4} << MinExample << true << 3 << 2;
        QTest::newRow("unbounded at once") << Basis{3, 4} << MaxUnbounded << false << 1 << 0;
        QTest::newRow("Beale's cycle to the vertex limit") << Basis{1, 2, 3} << BealeTable << true << 36 << 36;
        QTest::newRow("a fault in the search") << Basis{3, 4} << Overflowing << true << 1 << 0;
        // clang-format on
    }
    void steppedRunEndsAsAFreeRun()
    {
        // The same message, step numbers and final table with Крок pressed
        // for every pass as without the options; the log ends on the last
        // step made.
        QFETCH(Basis, basis);
        QFETCH(Rows, src);
        QFETCH(bool, minimum);
        QFETCH(int, passes);
        QFETCH(int, lastStep);

        const Run free = solve(basis, src, minimum, false, false);
        const Run stepped = solve(basis, src, minimum, false, true);
        COMPARE_EVENTS(stepped.events, free.events);
        QCOMPARE(stepped.table, free.table);
        QCOMPARE(stepped.presses, passes);
        QCOMPARE(RunLog.block(RunLog.blockCount() - 1).step, lastStep);
        QCOMPARE(RunLog.blockCount(), std::size_t(lastStep) + 1);

        const Run every = solve(basis, src, minimum, true, false);
        COMPARE_EVENTS(every.events, free.events);
        QCOMPARE(every.table, free.table);
        QCOMPARE(RunLog.blockCount(), std::size_t(lastStep) + 1);
    }

    void unboundedColumnMarked()
    {
        solve({3, 4}, MaxUnbounded, false, false, true);
        QCOMPARE(marks(), (Marks{{0, 1}}));
    }

    void budgetKeepsFirstAndLatest()
    {
        // Beale's cycle logs 37 blocks; a budget of 8 keeps steps 0..3 and
        // 33..36 with the count of the 29 left out between them.
        const std::size_t cells = 4 * 8;
        const std::size_t block = sizeof(solver::LogBlock) + cells * sizeof(long double) + 3 * 4 + 64;
        RunLog.setBudget(8 * block * 16 / 15 + 16);
        solve({1, 2, 3}, BealeTable, true, true, false);
        QCOMPARE(RunLog.blockCapacity(), std::size_t(8));
        QCOMPARE(RunLog.leftOut(), std::int64_t(29));

        const Grid g = shownLog(7);
        const int stride = 3 + 3; // a block of m+2 rows and a blank row
        std::vector<int> steps;
        for (int r = 1; r < int(g.size()); ++r) {
            const std::string &label = g[r][0];
            if (label.rfind("Крок ", 0) == 0) {
                const int step = std::stoi(label.substr(std::string("Крок ").size()));
                steps.push_back(step);
                // Labels of the basis that step had: the cycle repeats every six.
                const auto &b = BealeBases[std::size_t(step % 6)];
                for (std::size_t i = 0; i < 3; ++i)
                    QCOMPARE(g[r + 1 + int(i)][0], "X" + std::to_string(b[i]));
                QCOMPARE(g[r + 4][0], std::string("L(x)"));
            }
        }
        QCOMPARE(steps, (std::vector<int>{0, 1, 2, 3, 33, 34, 35, 36}));
        // The log says where each block's header is, before and after the
        // left-out row, as a reader of the grid asks it.
        std::vector<int> headers;
        for (std::size_t i = 0; i < RunLog.blockCount(); ++i) {
            headers.push_back(RunLog.headerRow(i));
            QCOMPARE(g[std::size_t(headers.back())][0], solver::blockTitle(RunLog.block(i)));
            QVERIFY(RunLog.row(headers.back()).kind == solver::LogRow::Kind::Header);
            QCOMPARE(RunLog.row(headers.back()).block, &RunLog.block(i));
        }
        QCOMPARE(headers, (std::vector<int>{1, 7, 13, 19, 27, 33, 39, 45}));
        const int leftOutRow = 4 * stride + 1; // after four blocks and a blank row
        QCOMPARE(RunLog.leftOutRow(), leftOutRow);
        QCOMPARE(g[leftOutRow][0], std::string("Пропущено кроків: 29"));
        QVERIFY(g[leftOutRow - 1] == TextRow(9));
        QVERIFY(g[leftOutRow + 1] == TextRow(9));
        QCOMPARE(g[leftOutRow + 2][0], std::string("Крок 33:"));
        QCOMPARE(int(g.size()) - 1, RunLog.rowCount());
        QCOMPARE(state::Problem.ResultRow, RunLog.rowCount());
    }

    void changedRowsReported()
    {
        // What a view must repaint: new rows at the end, then, once the
        // budget is full, everything from the left-out row on.
        RunLog.setBudget(0); // room for two blocks only
        setProblem(7, {1, 2, 3}, BealeTable);
        RunLog.start(3, 7);
        RunLog.append(0);
        QCOMPARE(RunLog.takeFirstChangedRow(), 1);
        QCOMPARE(RunLog.takeFirstChangedRow(), 0);
        RunLog.append(1);
        QCOMPARE(RunLog.takeFirstChangedRow(), 6);
        RunLog.append(2);
        QCOMPARE(RunLog.takeFirstChangedRow(), 6);
        QCOMPARE(RunLog.leftOutRow(), 7);
        QCOMPARE(RunLog.rowCount(), 5 + 2 + 6);
        RunLog.markPass(2, {1, 4});
        QCOMPARE(RunLog.takeFirstChangedRow(), 9);
        QCOMPARE(RunLog.block(1).pivot, (PivotMark{1, 4}));
        RunLog.markPass(1, {2, 5}); // not the latest block: no mark
        QCOMPARE(RunLog.block(1).pivot, (PivotMark{1, 4}));
    }
};

QTEST_GUILESS_MAIN(TeachingTest)
#include "test_teaching.moc"
