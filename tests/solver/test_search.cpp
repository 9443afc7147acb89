// The simplex search: its outcomes with their messages and final blocks, the
// rules' ties, Beale's cycle, and Stop, Pause and closing during a search.
#include <QtTest/QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "Fixtures.h"
#include "solver/Search.h"
#include "solver/StepLog.h"
#include "state/Errors.h"

using namespace testing;

namespace {

// Expected log block for step 0 of Beale's example, as text with decimal commas. Each row holds
// the seven coefficients and then the free term, and the last row is L(x). Columns 1 to 3 are unit
// columns, which is why the tests start from basis {1, 2, 3}.
const Block BealeStep0{0,
                       {"X1", "X2", "X3", "L(x)"},
                       {{"1", "0", "0", "0,25", "-8", "-1", "9", "0"},
                        {"0", "1", "0", "0,5", "-12", "-0,5", "3", "0"},
                        {"0", "0", "1", "0", "0", "1", "0", "1"},
                        {"0", "0", "0", "0,75", "-20", "0,5", "-6", "0"}}};

// Flips the signs of the last row only, on a copy, so a maximum search on the result makes the
// choices a minimum search makes on the original.
Rows negatedObjective(Rows rows)
{
    // Zeros are assigned as plain 0, because negating them would leave -0 in the table.
    for (long double &v : rows.back())
        v = v == 0 ? 0 : -v;
    return rows;
}

// The state the solve run hands to the search: the table, step 0 in the log,
// the flags clear and the vertex bound set.
void prepare(RecorderHost &host, std::int32_t n, const Basis &b, const Rows &table, long double stepLimit)
{
    // No source rows are given, since the search works on WorkTable, which the next call fills.
    setProblem(n, b, {});
    setWorkTable(table);
    state::Problem.StepLimit = stepLimit;
    // Comes after the table is set because the block shows its values. The expected grids all
    // begin with this step 0 block.
    solver::ShowStep(host, 0);
}

bool nearlyEqual(const Rows &a, const Rows &b)
{
    // The sizes are taken from a, so b must have at least as many rows and columns. The tolerance
    // is absolute up to magnitude 1 and relative above it: 1e-16 for an entry of 0.25, 2e-15 for
    // one of 20.
    for (std::size_t r = 0; r < a.size(); ++r)
        for (std::size_t c = 0; c < a[r].size(); ++c)
            if (std::fabs(a[r][c] - b[r][c]) > 1e-16L * std::max(1.0L, std::fabs(b[r][c]))) return false;
    return true;
}

} // namespace

// Each test builds its own RecorderHost and calls prepare first, because state::Problem is shared
// by all of them. A pass of the search pumps the host once before it may pivot, so hooks at a
// given pump see the table between pivots. The tests steer the search through these hooks and then
// check the recorded events, the log grid and the basis left behind.
class SearchTest : public QObject {
    Q_OBJECT

private slots:
    // The passes column counts pumps. A search that finds an optimum or an unbounded column needs
    // one pass more than its pivots, while one ended by the bound stops right after a pivot, so
    // there the two counts agree.
    void outcomes_data()
    {
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<int>("n");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("table");
        QTest::addColumn<long double>("stepLimit");
        QTest::addColumn<Blocks>("blocks");
        QTest::addColumn<Events>("events");
        QTest::addColumn<int>("passes");

        using namespace expect;
        // clang-format off
        QTest::newRow("minimum example: optimum at step 2 (A)") << true << 4 << Basis{3, 4} << MinExample << 6.0L << Blocks{MinStep0, MinStep2} << Events{success(true, "2", "6", "-8")} << 3;
        QTest::newRow("maximum on the same table: optimum at step 0 (B)") << false << 4 << Basis{3, 4} << MinExample << 6.0L << Blocks{MinStep0} << Events{success(false, "0", "6", "0")} << 1;
        QTest::newRow("maximum unbounded at step 0 (C)") << false << 4 << Basis{3, 4} << Rows{{-1, 1, 1, 0, 2}, {0, 1, 0, 1, 3}, {-1, 0, 0, 0, 0}} << 6.0L << Blocks{Block{0, {"X3", "X4", "L(x)"}, {{"-1", "1", "1", "0", "2"}, {"0", "1", "0", "1", "3"}, {"-1", "0", "0", "0", "0"}}}} << Events{unbounded(false, "0")} << 1;
        // For the minimum, column 2 enters because 3 is greater than 1. Its only entry is -1, so
        // no row can leave, although column 3 has a usable entry of 1.
        QTest::newRow("unbounded is decided on the chosen column alone") << true << 3 << Basis{1} << Rows{{1, -1, 1, 2}, {0, 3, 1, 0}} << 3.0L << Blocks{Block{0, {"X1", "L(x)"}, {{"1", "-1", "1", "2"}, {"0", "3", "1", "0"}}}} << Events{unbounded(true, "0")} << 1;
        // Column 2 enters first, and L(x) becomes (0, 2, 1, 0) - 2 * (1, 1, -1, 2) = (-2, 0, 3,
        // -4). Column 3 is then chosen with the entry -1, which ends the search in pass 2.
        QTest::newRow("unbounded after a pivot logs the final table") << true << 3 << Basis{1} << Rows{{1, 1, -1, 2}, {0, 2, 1, 0}} << 3.0L << Blocks{Block{0, {"X1", "L(x)"}, {{"1", "1", "-1", "2"}, {"0", "2", "1", "0"}}}, Block{1, {"X2", "L(x)"}, {{"1", "1", "-1", "2"}, {"-2", "0", "3", "-4"}}}} << Events{unbounded(true, "1")} << 2;
        // Column 1 gives the ratios 4 / 1 = 4 and -1 / 1 = -1. The smaller one wins despite its
        // sign, so X1 replaces X4 in row 2.
        QTest::newRow("a negative ratio beats a positive one") << true << 4 << Basis{3, 4} << Rows{{1, 0, 1, 0, 4}, {1, 0, 0, 1, -1}, {1, 0, 0, 0, 0}} << 6.0L << Blocks{Block{0, {"X3", "X4", "L(x)"}, {{"1", "0", "1", "0", "4"}, {"1", "0", "0", "1", "-1"}, {"1", "0", "0", "0", "0"}}}, Block{1, {"X3", "X1", "L(x)"}, {{"0", "0", "1", "-1", "5"}, {"1", "0", "0", "1", "-1"}, {"0", "0", "0", "-1", "1"}}}} << Events{success(true, "1", "6", "1")} << 2;
        // Columns 1 and 2 tie at 2, and both rows have the ratio 2, so X1 replaces X3 in row 1.
        // The free term of row 2 becomes 0.
        QTest::newRow("minimum ties: lowest column enters, lowest row leaves") << true << 4 << Basis{3, 4} << Rows{{1, 1, 1, 0, 2}, {1, 1, 0, 1, 2}, {2, 2, 0, 0, 0}} << 6.0L << Blocks{Block{0, {"X3", "X4", "L(x)"}, {{"1", "1", "1", "0", "2"}, {"1", "1", "0", "1", "2"}, {"2", "2", "0", "0", "0"}}}, Block{1, {"X1", "X4", "L(x)"}, {{"1", "1", "1", "0", "2"}, {"0", "0", "-1", "1", "0"}, {"0", "0", "-2", "0", "-4"}}}} << Events{success(true, "1", "6", "-4")} << 2;
        QTest::newRow("maximum ties: lowest column enters, lowest row leaves") << false << 4 << Basis{3, 4} << Rows{{1, 1, 1, 0, 2}, {1, 1, 0, 1, 2}, {-2, -2, 0, 0, 0}} << 6.0L << Blocks{Block{0, {"X3", "X4", "L(x)"}, {{"1", "1", "1", "0", "2"}, {"1", "1", "0", "1", "2"}, {"-2", "-2", "0", "0", "0"}}}, Block{1, {"X1", "X4", "L(x)"}, {{"1", "1", "1", "0", "2"}, {"0", "0", "-1", "1", "0"}, {"0", "0", "2", "0", "4"}}}} << Events{success(false, "1", "6", "4")} << 2;
        // The limit is reported once the step count exceeds the bound, here 36 > 35. No final
        // block is logged, so step 0 stays the only one.
        QTest::newRow("Beale's example: the bound 35 is passed after pivot 36") << true << 7 << Basis{1, 2, 3} << BealeTable << 35.0L << Blocks{BealeStep0} << Events{limit(true, "35")} << 36;
        Block bealeMaxStep0 = BealeStep0;
        bealeMaxStep0.values.back() = {"0", "0", "0", "-0,75", "20", "-0,5", "6", "0"};
        QTest::newRow("Beale's example for the maximum") << false << 7 << Basis{1, 2, 3} << negatedObjective(BealeTable) << 35.0L << Blocks{bealeMaxStep0} << Events{limit(false, "35")} << 36;
        QTest::newRow("a whole bound s ends after pivot s+1") << true << 7 << Basis{1, 2, 3} << BealeTable << 2.0L << Blocks{BealeStep0} << Events{limit(true, "2")} << 3;
        // Pivot 2 is still within the bound and pivot 3 is not, so 2,5 gives the same pass count
        // as a bound of 2.
        QTest::newRow("a fractional bound 2,5 ends after pivot 3") << true << 7 << Basis{1, 2, 3} << BealeTable << 2.5L << Blocks{BealeStep0} << Events{limit(true, "2,5")} << 3;
        // clang-format on
    }
    void outcomes()
    {
        QFETCH(bool, minimum);
        QFETCH(int, n);
        QFETCH(Basis, basis);
        QFETCH(Rows, table);
        QFETCH(long double, stepLimit);
        QFETCH(Blocks, blocks);
        QFETCH(Events, events);
        QFETCH(int, passes);

        RecorderHost host(n);
        prepare(host, n, basis, table, stepLimit);
        if (minimum)
            solver::SearchMin(host);
        else
            solver::SearchMax(host);

        COMPARE_EVENTS(host.events, events);
        COMPARE_GRID(host.grid, expectedGrid(n, blocks));
        QCOMPARE(host.pumps, passes);
        // The search waits on the queue only while paused, and nothing pauses it here.
        QCOMPARE(host.waits, 0);
        QVERIFY(host.faults.empty());
        // The search reads the flags and never writes them.
        QVERIFY(!state::Problem.Paused);
        QVERIFY(!state::Problem.StopRequested);
    }

    void bealeCycles()
    {
        // Ties of ratio 0 go to the lower row; the basis comes back every
        // six pivots, and with it the table, up to the roundings of the
        // thirds that the cycle passes through.
        RecorderHost host(7);
        // The bound of 35 lets 36 pivots happen, which is six full rounds of the cycle.
        prepare(host, 7, {1, 2, 3}, BealeTable, 35);
        std::vector<Basis> seen;
        std::vector<int> tableBackAt;
        // The hook runs before the pivot of its pass, so pump p sees the basis after p - 1 pivots,
        // and seen[0] is the starting basis.
        host.everyPump = [&](int pump) {
            seen.push_back(basis());
            if (nearlyEqual(workTable(), BealeTable)) tableBackAt.push_back(pump);
        };
        solver::SearchMin(host);
        QCOMPARE(seen.size(), std::size_t(36));
        for (std::size_t k = 0; k < seen.size(); ++k)
            QCOMPARE(seen[k], BealeBases[k % 6]);
        // The starting table is seen at pump 1 and again after every six pivots. Its return after
        // pivot 36 has no pump of its own, so the basis is checked separately below.
        QCOMPARE(tableBackAt, (std::vector<int>{1, 7, 13, 19, 25, 31}));
        QCOMPARE(basis(), BealeBases[0]); // after pivot 36
    }

    void stop_data()
    {
        // clang-format off
        QTest::addColumn<int>("pass");
        QTest::addColumn<bool>("closeWindow");
        // Pass 1 ends before any pivot, and pass 7 ends just after the cycle has brought the first
        // basis back.
        for (int pass : {1, 2, 4, 7}) {
            QTest::addRow("Stop in pass %d", pass) << pass << false;
            QTest::addRow("window closed in pass %d", pass) << pass << true;
        }
        // clang-format on
    }
    void stop()
    {
        QFETCH(int, pass);
        QFETCH(bool, closeWindow);
        RecorderHost host(7);
        prepare(host, 7, {1, 2, 3}, BealeTable, 35);
        // The request arrives inside the pump, so the search has to look at it after pumping and
        // before pivoting.
        host.atPump[pass] = [&] {
            if (closeWindow)
                host.isTerminated = true;
            else
                state::Problem.StopRequested = true;
        };
        solver::SearchMin(host);
        // Back before any further pivot, without message or log block.
        QCOMPARE(host.pumps, pass);
        // Ending in pass p leaves p - 1 pivots done: pass 4 leaves BealeBases[3], and pass 7 wraps
        // round to BealeBases[0].
        QCOMPARE(basis(), BealeBases[(pass - 1) % 6]);
        QVERIFY(host.events.empty());
        COMPARE_GRID(host.grid, expectedGrid(7, {BealeStep0}));
    }

    void pauseAndResume()
    {
        RecorderHost host(4);
        prepare(host, 4, {3, 4}, MinExample, 6);
        std::vector<Basis> seen;
        host.everyPump = [&](int) { seen.push_back(basis()); };
        // Set in pass 2, after one pivot. Passes 2, 3 and 4 each pump and then wait, and the third
        // wait clears the flag.
        host.atPump[2] = [] { state::Problem.Paused = true; };
        host.atWait[3] = [] { state::Problem.Paused = false; };
        solver::SearchMin(host);

        // The same outcome and step number as without the pause.
        COMPARE_EVENTS(host.events, Events{expect::success(true, "2", "6", "-8")});
        COMPARE_GRID(host.grid, expectedGrid(4, {MinStep0, MinStep2}));
        // Paused passes sleep on the queue once each and pivot nothing.
        QCOMPARE(host.waits, 3);
        // Three passes as in an unpaused run, plus the three paused ones. Pump 5 still sees {3,
        // 2}, because the second pivot follows it.
        QCOMPARE(host.pumps, 6);
        QCOMPARE(seen, (std::vector<Basis>{{3, 4}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {1, 2}}));
        QVERIFY(host.faults.empty());
    }

    void endWhilePaused_data()
    {
        QTest::addColumn<bool>("closeWindow");
        // clang-format off
        QTest::newRow("Stop while paused") << false;
        QTest::newRow("window closed while paused") << true;
        // clang-format on
    }
    void endWhilePaused()
    {
        QFETCH(bool, closeWindow);
        RecorderHost host(4);
        prepare(host, 4, {3, 4}, MinExample, 6);
        host.atPump[2] = [] { state::Problem.Paused = true; };
        // The end is requested during a wait, with Paused still set, so the search must let it win
        // over the pause or it would go on waiting.
        host.atWait[2] = [&] {
            if (closeWindow)
                host.isTerminated = true;
            else
                state::Problem.StopRequested = true;
        };
        solver::SearchMin(host);
        QCOMPARE(host.waits, 2);
        // Pumps 2 and 3 are each followed by a wait. The request made in the second wait takes
        // effect after pump 4, with no third wait.
        QCOMPARE(host.pumps, 4);
        QCOMPARE(basis(), (Basis{3, 2})); // the one pivot made before the pause
        QVERIFY(host.events.empty());
        COMPARE_GRID(host.grid, expectedGrid(4, {MinStep0}));
        QVERIFY(state::Problem.Paused); // left as the commands set it
        QVERIFY(host.faults.empty());
    }

    void hostErrorPropagates()
    {
        RecorderHost host(4);
        prepare(host, 4, {3, 4}, MinExample, 6);
        host.atPump[2] = [] { throw std::runtime_error("from a handler"); };
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, solver::SearchMin(host));
        // The exception leaves the search without undoing the pivot made in pass 1.
        QCOMPARE(basis(), (Basis{3, 2}));
        QVERIFY(host.events.empty());
    }

    void overflowInPivotPropagates()
    {
        RecorderHost host(3);
        // Column 1 enters with the ratio 1e-4000 / 1e-4000 = 1. Dividing the row by 1e-4000 would
        // turn 1e4000 into 1e8000, beyond the range of an extended long double. The literals
        // themselves already need a type wider than double.
        prepare(host, 3, {3}, {{1e-4000L, 1e4000L, 1, 1e-4000L}, {1, 0, 0, 0}}, 3);
        QVERIFY_THROWS_EXCEPTION(state::ArithmeticFault, solver::SearchMin(host));
        // The entry whose division overflows keeps its old value.
        QCOMPARE(state::Problem.WorkTable(1, 2), 1e4000L);
        QVERIFY(host.events.empty());
        QCOMPARE(host.grid.size(), std::size_t(4)); // step 0 only
    }

    void stepCounterOverflow()
    {
        // The counter is 32 bits: one pivot at k = INT_MAX, then the next
        // count overflows.
        RecorderHost host(7);
        // A bound of 1e30 is above any 32-bit count, so the vertex limit cannot end the search
        // before the counter overflows.
        prepare(host, 7, {1, 2, 3}, BealeTable, 1e30L);
        try {
            // Calls search directly to choose the starting count. The first pivot brings it to
            // INT_MAX.
            solver::search(host, solver::Direction::Minimum, INT_MAX - 1);
            QFAIL("the step counter must overflow");
        } catch (const state::IntOverflowError &error) {
            QCOMPARE(std::string(error.what()), std::string("Integer overflow"));
        }
        QCOMPARE(host.pumps, 2);
        // The second pass pumps, but the count fails before its pivot, so only one pivot shows in
        // the basis.
        QCOMPARE(basis(), BealeBases[1]);
        QVERIFY(host.events.empty());
    }
};

QTEST_APPLESS_MAIN(SearchTest)
#include "test_search.moc"
