// The solve run: its checks and their messages, the canonical form and step
// 0, the warnings, the lock, the vertex bound, the search under its handler
// and the restore; runs that end early and runs repeated without New.
#include <QtTest/QTest>

#include <cmath>
#include <stdexcept>

#include "Fixtures.h"
#include "solver/RunOutcome.h"
#include "solver/SolveRun.h"
#include "state/Errors.h"

using namespace testing;

namespace {

// The worked example of the canonical form: basis X1, X2.
const Rows Example = {{1, 1, 1, 0, 4}, {1, -1, 0, 1, 2}, {-1, -2, 0, 0, 0}};
const Block ExampleStep0{
    0,
    {"X1", "X2", "L(x)"},
    {{"1", "0", "0,5", "0,5", "3"}, {"0", "1", "0,5", "-0,5", "1"}, {"0", "0", "1,5", "-0,5", "5"}}};
const Block ExampleMinimum{
    2, {"X4", "X3", "L(x)"}, {{"1", "-1", "0", "1", "2"}, {"1", "1", "1", "0", "4"}, {"-1", "-2", "0", "0", "0"}}};
const Block ExampleMaximum{
    1, {"X4", "X2", "L(x)"}, {{"2", "0", "1", "1", "6"}, {"1", "1", "1", "0", "4"}, {"1", "0", "2", "0", "8"}}};

// What an earlier run left in the grid and in WorkTable.
Grid oldGrid(int n)
{
    Grid g = expectedGrid(n, {});
    g.resize(7, TextRow(std::size_t(n) + 2, "old"));
    return g;
}

} // namespace

Q_DECLARE_METATYPE(solver::OutcomeKind)

class SolveRunTest : public QObject {
    Q_OBJECT

private slots:
    void workedExample_data()
    {
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<std::string>("message");
        QTest::addColumn<Rows>("finalTable");
        // clang-format off
        QTest::newRow("minimum") << true << Blocks{ExampleStep0, ExampleMinimum} << expect::success(true, "2", "6", "0") << Rows{{1, -1, 0, 1, 2}, {1, 1, 1, 0, 4}, {-1, -2, 0, 0, 0}};
        QTest::newRow("maximum") << false << Blocks{ExampleStep0, ExampleMaximum} << expect::success(false, "1", "6", "8") << Rows{{2, 0, 1, 1, 6}, {1, 1, 1, 0, 4}, {1, 0, 2, 0, 8}};
        // clang-format on
    }
    void workedExample()
    {
        QFETCH(bool, minimum);
        QFETCH(Blocks, blocks);
        QFETCH(std::string, message);
        QFETCH(Rows, finalTable);

        setProblem(4, {1, 2}, Example);
        state::Problem.Paused = true; // left over from an earlier run
        state::Problem.StopRequested = true;
        RecorderHost host(4);
        host.options.direction = testing::goal(minimum);
        solver::runSolve(host, host.options);

        COMPARE_EVENTS(host.events, (Events{"lock", message, "unlock"}));
        COMPARE_GRID(host.grid, expectedGrid(4, blocks));
        QVERIFY(host.faults.empty());

        // Locked with the flags cleared, the basis saved and the input locked.
        QCOMPARE(host.locks.size(), std::size_t(1));
        QVERIFY(!host.locks[0].paused);
        QVERIFY(!host.locks[0].stopRequested);
        QVERIFY(host.locks[0].inputLocked);
        QCOMPARE(host.locks[0].savedBasis, (Basis{1, 2}));

        // After the run: the user's basis, the search's last table, the input
        // still locked, the log position on the final block's last row.
        const auto &P = state::Problem;
        QCOMPARE(basis(), (Basis{1, 2}));
        QCOMPARE(workTable(), finalTable);
        QVERIFY(P.InputLocked);
        QCOMPARE(P.StepLimit, 6.0L);
        QCOMPARE(P.ResultRow, 9);
        QCOMPARE(P.SrcTable(2, 2), -1.0L); // the source table is not touched
    }

    void duplicateBasis_data()
    {
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<std::string>("message");
        // clang-format off
        QTest::newRow("1,3,1,3") << Basis{1, 3, 1, 3} << expect::duplicateBasis("1", "3", "1");
        QTest::newRow("2,2") << Basis{2, 2} << expect::duplicateBasis("1", "2", "2");
        QTest::newRow("2,1,1") << Basis{2, 1, 1} << expect::duplicateBasis("2", "3", "1");
        QTest::newRow("4,2,3,1,2") << Basis{4, 2, 3, 1, 2} << expect::duplicateBasis("2", "5", "2");
        // clang-format on
    }
    void duplicateBasis()
    {
        QFETCH(Basis, basis);
        QFETCH(std::string, message);
        setProblem(6, basis, {});
        state::Problem.WorkTable.fill(3);
        state::Problem.ResultRow = 6;
        RecorderHost host(6);
        host.grid = oldGrid(6);

        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"beep", message}));
        // Nothing changed.
        COMPARE_GRID(host.grid, oldGrid(6));
        QCOMPARE(state::Problem.ResultRow, 6);
        QCOMPARE(state::Problem.WorkTable(1, 1), 3.0L);
        QCOMPARE(testing::basis(), basis);
        QVERIFY(!state::Problem.InputLocked);
    }

    void zeroPivot_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("source");
        QTest::addColumn<std::string>("message");
        // clang-format off
        QTest::newRow("2 4 / 1 2") << 2 << Basis{1, 2} << Rows{{2, 4, 1}, {1, 2, 1}, {0, 0, 0}} << expect::zeroPivot("2", "2");
        QTest::newRow("basis X5 above n+1, fresh table") << 3 << Basis{1, 5} << Rows{{1, 1, 0, 2}, {1, 0, 1, 4}, {1, 2, 3, 0}} << expect::zeroPivot("2", "5");
        QTest::newRow("negative zero") << 3 << Basis{1} << Rows{{-0.0L, 1, 1, 1}, {0, 0, 0, 0}} << expect::zeroPivot("1", "1");
        // clang-format on
    }
    void zeroPivot()
    {
        QFETCH(int, n);
        QFETCH(Basis, basis);
        QFETCH(Rows, source);
        QFETCH(std::string, message);
        setProblem(n, basis, source);
        state::Problem.ResultRow = 6;
        RecorderHost host(n);
        host.grid = oldGrid(n);

        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"beep", message}));
        COMPARE_GRID(host.grid, oldGrid(n));
        QCOMPARE(state::Problem.ResultRow, 0);
        QCOMPARE(testing::basis(), basis);
        QVERIFY(!state::Problem.InputLocked);
        QVERIFY(host.locks.empty());
    }

    void negativeFreeTerms()
    {
        // -0,5 in equations 1 and 3, -0 in equation 2: two warnings in order,
        // each after its beep, then the run goes on.
        setProblem(4, {1, 2, 3}, {{1, 0, 0, 1, -0.5L}, {0, 1, 0, 1, -0.0L}, {0, 0, 1, 1, -0.5L}, {0, 0, 0, 0, 0}});
        RecorderHost host(4);
        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"beep", expect::negativeFreeTerm("1", "-0,5"), "beep",
                                            expect::negativeFreeTerm("3", "-0,5"), "lock",
                                            expect::success(true, "0", "4", "0"), "unlock"}));
        COMPARE_GRID(host.grid, expectedGrid(4, {Block{0,
                                                       {"X1", "X2", "X3", "L(x)"},
                                                       {{"1", "0", "0", "1", "-0,5"},
                                                        {"0", "1", "0", "1", "0"},
                                                        {"0", "0", "1", "1", "-0,5"},
                                                        {"0", "0", "0", "0", "0"}}}}));
    }

    void smallCases_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("source");
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<std::string>("message");

        // clang-format off
        QTest::newRow("m = 1: one pivot, bound n") << 3 << Basis{2} << Rows{{2, 4, 6, 8}, {1, 1, 1, 0}} << Blocks{Block{0, {"X2", "L(x)"}, {{"0,5", "1", "1,5", "2"}, {"0,5", "0", "-0,5", "-2"}}}, Block{1, {"X1", "L(x)"}, {{"1", "2", "3", "4"}, {"0", "-1", "-2", "-4"}}}} << expect::success(true, "1", "3", "-4");
        QTest::newRow("a pivot of 1E-30; m = 1, n = 2 gives the bound 2") << 2 << Basis{1} << Rows{{1e-30L, 1, 2}, {0, 0, 0}} << Blocks{Block{0, {"X1", "L(x)"}, {{"1", "1E30", "2E30"}, {"0", "0", "0"}}}} << expect::success(true, "0", "2", "0");
        QTest::newRow("basis n+1 pivots on the free terms") << 3 << Basis{1, 4} << Rows{{1, 1, 0, 2}, {1, 0, 1, 4}, {1, 2, 3, 0}} << Blocks{Block{0, {"X1", "X4", "L(x)"}, {{"1", "2", "-1", "0"}, {"0", "-0,5", "0,5", "1"}, {"0", "0", "4", "0"}}}, Block{2, {"X2", "X3", "L(x)"}, {{"1", "1", "0", "2"}, {"1", "0", "1", "4"}, {"-4", "0", "0", "-16"}}}} << expect::success(true, "2", "3", "-16");
        QTest::newRow("Beale's example passes its bound of 35") << 7 << Basis{1, 2, 3} << BealeTable << Blocks{Block{0, {"X1", "X2", "X3", "L(x)"}, {{"1", "0", "0", "0,25", "-8", "-1", "9", "0"}, {"0", "1", "0", "0,5", "-12", "-0,5", "3", "0"}, {"0", "0", "1", "0", "0", "1", "0", "1"}, {"0", "0", "0", "0,75", "-20", "0,5", "-6", "0"}}}} << expect::limit(true, "35");
        // clang-format on
    }
    void smallCases()
    {
        QFETCH(int, n);
        QFETCH(Basis, basis);
        QFETCH(Rows, source);
        QFETCH(Blocks, blocks);
        QFETCH(std::string, message);
        setProblem(n, basis, source);
        RecorderHost host(n);
        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"lock", message, "unlock"}));
        COMPARE_GRID(host.grid, expectedGrid(n, blocks));
        QCOMPARE(testing::basis(), basis);
        QVERIFY(host.faults.empty());
    }

    void largestBound()
    {
        // m = 50, n = 101 with the slacks X52..X101 basic and L(x) = 0: optimal
        // at once; the message carries the bound of about 2E29.
        Basis b;
        Rows rows(51, Row(102, 0));
        for (std::int32_t i = 0; i < 50; ++i) {
            b.push_back(52 + i);
            rows[i][51 + i] = 1;
            rows[i][0] = 1;
            rows[i][101] = 1;
        }
        setProblem(101, b, rows);
        RecorderHost host(101);
        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"lock", expect::success(true, "0", "1,99804427433372E29", "0"), "unlock"}));
        QCOMPARE(host.grid.size(), std::size_t(53));
    }

    void faultInSearch_data()
    {
        QTest::addColumn<QString>("kind");
        // clang-format off
        QTest::newRow("overflow in a pivot") << "overflow";
        QTest::newRow("a handler's error") << "runtime_error";
        QTest::newRow("a range error") << "range";
        QTest::newRow("an exception of no error type") << "int";
        // clang-format on
    }
    void faultInSearch()
    {
        // The fixed system-error box once, no beep, then the restore as after
        // a normal end; what the log already holds stays.
        QFETCH(QString, kind);
        RecorderHost host(4);
        Block step0 = ExampleStep0;
        if (kind == "overflow") {
            // Entering X1 with the ratio 1: the row's division by 1E-4000 overflows.
            setProblem(4, {3, 4}, {{1e-4000L, 1e4000L, 1, 0, 1e-4000L}, {0, 0, 0, 1, 1}, {1, 0, 0, 0, 0}});
            step0 = Block{
                0,
                {"X3", "X4", "L(x)"},
                {{"1E-4000", "1E4000", "1", "0", "1E-4000"}, {"0", "0", "0", "1", "1"}, {"1", "0", "0", "0", "0"}}};
        } else {
            setProblem(4, {1, 2}, Example);
            host.atPump[2] = [kind] {
                if (kind == "runtime_error") throw std::runtime_error("from a handler");
                if (kind == "range") state::raiseRangeError();
                throw 42;
            };
        }
        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"lock", expect::systemError(), "unlock"}));
        COMPARE_GRID(host.grid, expectedGrid(4, {step0}));
        QCOMPARE(testing::basis(), (kind == "overflow" ? Basis{3, 4} : Basis{1, 2}));
        QVERIFY(state::Problem.InputLocked);
        for (const Row &row : workTable())
            for (long double v : row)
                QVERIFY(std::isfinite(v));
    }

    void overflowInCanonicalFormPropagates()
    {
        setProblem(2, {1}, {{1e-4000L, 1e4000L, 1}, {0, 0, 0}});
        state::Problem.ResultRow = 6;
        RecorderHost host(2);
        host.grid = oldGrid(2);
        try {
            solver::runSolve(host, host.options);
            QFAIL("the overflow must leave the run");
        } catch (const state::ArithmeticFault &fault) {
            QCOMPARE(std::string(fault.what()), std::string("Floating point overflow"));
        }
        QVERIFY(host.events.empty()); // no beep, no box, no lock, no unlock
        COMPARE_GRID(host.grid, oldGrid(2));
        QVERIFY(!state::Problem.InputLocked);
        QCOMPARE(state::Problem.ResultRow, 0);
    }

    void endedByTheUser_data()
    {
        QTest::addColumn<bool>("closeWindow");
        QTest::addColumn<bool>("whilePaused");
        // clang-format off
        QTest::newRow("Stop") << false << false;
        QTest::newRow("Stop while paused") << false << true;
        QTest::newRow("window closed") << true << false;
        QTest::newRow("window closed while paused") << true << true;
        // clang-format on
    }
    void endedByTheUser()
    {
        QFETCH(bool, closeWindow);
        QFETCH(bool, whilePaused);
        setProblem(4, {1, 2}, Example);
        RecorderHost host(4);
        auto end = [&] {
            if (closeWindow)
                host.isTerminated = true;
            else
                state::Problem.StopRequested = true;
        };
        if (whilePaused) {
            host.atPump[2] = [] { state::Problem.Paused = true; };
            host.atWait[1] = end;
        } else {
            host.atPump[2] = end;
        }
        solver::runSolve(host, host.options);
        COMPARE_EVENTS(host.events, (Events{"lock", "unlock"}));
        COMPARE_GRID(host.grid, expectedGrid(4, {ExampleStep0}));
        QCOMPARE(testing::basis(), (Basis{1, 2}));
        QCOMPARE(state::Problem.Paused, whilePaused); // as the commands left them
        QCOMPARE(state::Problem.StopRequested, !closeWindow);
        QVERIFY(host.faults.empty());
    }

    void secondRunWithoutNew()
    {
        setProblem(4, {1, 2}, Example);
        RecorderHost host(4);
        solver::runSolve(host, host.options);
        COMPARE_GRID(host.grid, expectedGrid(4, {ExampleStep0, ExampleMinimum}));

        // Stopped in its first pass: the log starts again at the top and holds
        // step 0 alone, m + 3 rows.
        host.atPump[host.pumps + 1] = [] { state::Problem.StopRequested = true; };
        solver::runSolve(host, host.options);
        COMPARE_GRID(host.grid, expectedGrid(4, {ExampleStep0}));
        QCOMPARE(host.grid.size(), std::size_t(5));

        // A third run starts unstopped and solves the same problem again.
        solver::runSolve(host, host.options);
        COMPARE_GRID(host.grid, expectedGrid(4, {ExampleStep0, ExampleMinimum}));
        const std::string message = expect::success(true, "2", "6", "0");
        COMPARE_EVENTS(host.events, (Events{"lock", message, "unlock", "lock", "unlock", "lock", message, "unlock"}));
        QCOMPARE(host.locks.size(), std::size_t(3));
        QVERIFY(!host.locks[2].stopRequested);
        QCOMPARE(testing::basis(), (Basis{1, 2}));
    }

    // How each kind of run ends, as the value it returns: the kind, the
    // step, L(x) at an optimum and the final table's basis (not the user's,
    // which the run writes back); the box shown is the outcome's, once.
    void outcomeKind_data()
    {
        using problems::Problem;
        using solver::OutcomeKind;
        QTest::addColumn<Problem>("problem");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<QString>("run"); // "plain", or the artificial basis chosen: "two-phase", "M-method"
        QTest::addColumn<int>("stopAtPump");
        QTest::addColumn<OutcomeKind>("kind");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("value");           // at an optimum
        QTest::addColumn<std::vector<int>>("basis"); // the final table's; empty: none kept or not asked
        // x1 + x2 <= 1 and x1 + x2 >= 3 (slack, surplus): no x >= 0.
        const Problem infeasible{4, {1, 1}, {{1, 1, 1, 0, 1}, {1, 1, 0, -1, 3}, {-1, -1, 0, 0, 0}}};
        // x1 - x2 - x3 = 1, max x1: X1 a unit column, X2 enters with no row to leave.
        const Problem unbounded{3, {1}, {{1, -1, -1, 1}, {-1, 0, 0, 0}}};
        // Entering X1 with the ratio 1: the row's division by 1E-4000 overflows.
        const Problem overflowing{4, {3, 4}, {{1e-4000L, 1e4000L, 1, 0, 1e-4000L}, {0, 0, 0, 1, 1}, {1, 0, 0, 0, 0}}};
        // Beale's cycle, its unit columns named twice: the artificial start
        // needs no artificial, and phase 2 cycles as the plain run does.
        const Problem bealeNamedTwice{7, {1, 1, 3}, problems::Beale.rows};
        const std::vector<int> none;
        // clang-format off
        QTest::newRow("plain: optimum") << problems::MinimumExample << true << "plain" << 0 << OutcomeKind::Optimum << 2 << -8.0 << std::vector<int>{1, 2};
        QTest::newRow("plain: unbounded") << unbounded << false << "plain" << 0 << OutcomeKind::Unbounded << 0 << 0.0 << std::vector<int>{1};
        QTest::newRow("plain: refused, a basic variable named twice") << problems::ArtificialExample << true << "plain" << 0 << OutcomeKind::Refused << 0 << 0.0 << none;
        QTest::newRow("plain: refused, a zero pivot") << Problem{3, {1, 2}, {{2, 4, 1, 1}, {1, 2, 1, 1}, {0, 0, 0, 0}}} << true << "plain" << 0 << OutcomeKind::Refused << 0 << 0.0 << none;
        QTest::newRow("plain: vertex limit (Beale's cycle, 36 pivots)") << problems::Beale << true << "plain" << 0 << OutcomeKind::VertexLimit << 36 << 0.0 << std::vector<int>(problems::BealeBases[0].begin(), problems::BealeBases[0].end());
        QTest::newRow("plain: stopped after one pivot") << problems::MinimumExample << true << "plain" << 2 << OutcomeKind::Stopped << 1 << 0.0 << std::vector<int>{3, 2};
        QTest::newRow("plain: fault") << overflowing << true << "plain" << 0 << OutcomeKind::Fault << 0 << 0.0 << none;
        QTest::newRow("two-phase: optimum") << problems::ArtificialExample << true << "two-phase" << 0 << OutcomeKind::Optimum << 3 << 3.4 << std::vector<int>{1, 2, 3};
        QTest::newRow("M-method: optimum") << problems::ArtificialExample << true << "M-method" << 0 << OutcomeKind::Optimum << 3 << 3.4 << std::vector<int>{1, 2, 3};
        QTest::newRow("dual simplex: optimum") << problems::DualExample << true << "two-phase" << 0 << OutcomeKind::Optimum << 2 << 4.2 << std::vector<int>{1, 2, 5};
        QTest::newRow("two-phase: unbounded in phase 2") << Problem{3, {2}, {{2, -2, -1, 2}, {-1, 0, 0, 0}}} << false << "two-phase" << 0 << OutcomeKind::Unbounded << 1 << 0.0 << none;
        QTest::newRow("two-phase: no feasible solution") << infeasible << true << "two-phase" << 0 << OutcomeKind::NoFeasibleSolution << 1 << 0.0 << none;
        QTest::newRow("M-method: no feasible solution") << infeasible << true << "M-method" << 0 << OutcomeKind::NoFeasibleSolution << 1 << 0.0 << none;
        QTest::newRow("dual simplex: no feasible solution") << Problem{4, {3, 4}, infeasible.rows} << true << "two-phase" << 0 << OutcomeKind::NoFeasibleSolution << 1 << 0.0 << none;
        QTest::newRow("two-phase: vertex limit (Beale's cycle)") << bealeNamedTwice << true << "two-phase" << 0 << OutcomeKind::VertexLimit << 36 << 0.0 << none;
        QTest::newRow("two-phase: stopped before its first pass") << problems::ArtificialExample << true << "two-phase" << 1 << OutcomeKind::Stopped << 0 << 0.0 << std::vector<int>{5, 6, 4};
        QTest::newRow("M-method: stopped before its first pass") << problems::ArtificialExample << true << "M-method" << 1 << OutcomeKind::Stopped << 0 << 0.0 << std::vector<int>{5, 6, 4};
        // clang-format on
    }
    void outcomeKind()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, minimum);
        QFETCH(QString, run);
        QFETCH(int, stopAtPump);
        QFETCH(solver::OutcomeKind, kind);
        QFETCH(int, step);
        QFETCH(double, value);
        QFETCH(std::vector<int>, basis);

        problems::load(problem);
        RecorderHost host(problem.n);
        host.options.direction = goal(minimum);
        host.options.artificialBasis = run != "plain";
        host.options.method =
            run == "M-method" ? solver::ArtificialMethod::MMethod : solver::ArtificialMethod::TwoPhase;
        if (stopAtPump > 0) host.atPump[stopAtPump] = [] { state::Problem.StopRequested = true; };
        const solver::RunOutcome outcome = solver::runSolve(host, host.options);

        QCOMPARE(outcome.kind, kind);
        QCOMPARE(outcome.direction, goal(minimum));
        QCOMPARE(outcome.step, step);
        if (kind == solver::OutcomeKind::Optimum) QVERIFY(std::fabs(double(outcome.value) - value) < 1e-12);
        if (kind == solver::OutcomeKind::Refused || kind == solver::OutcomeKind::Fault) {
            QCOMPARE(outcome.equations, 0);
        } else {
            QCOMPARE(outcome.equations, std::int32_t(problem.basis.size()));
        }
        if (!basis.empty()) {
            std::vector<int> kept;
            for (std::int32_t i = 1; i <= outcome.equations; ++i)
                kept.push_back(outcome.basis[i]);
            QCOMPARE(kept, basis);
        }
        // The box is the outcome's: none for a stop, else one, of this kind.
        QCOMPARE(host.outcomes.size(), std::size_t(kind == solver::OutcomeKind::Stopped ? 0 : 1));
        if (!host.outcomes.empty()) QCOMPARE(host.outcomes.back().kind, kind);
        QVERIFY2(host.faults.empty(), host.faults.empty() ? "" : host.faults.front().c_str());
    }
};

QTEST_APPLESS_MAIN(SolveRunTest)
#include "test_solverun.moc"
