// Runs from any basis replayed in exact fractions from their record: every
// logged block of the two-phase method, the M-method and the dual simplex
// method comes back with the log's basis, the log's empty cells, values
// within a relative 1e-12 of the 80-bit ones, and the textbook's fractions.
#include <QtTest>

#include <algorithm>

#include "Fixtures.h"
#include "exact/AnyBasisReplay.h"
#include "solver/AnyBasisRun.h"
#include "solver/LogModel.h"
#include "solver/MNumber.h"
#include "solver/PassRecord.h"
#include "solver/SolveRun.h"

using solver::ArtificialMethod;

namespace {

// The recorder with the artificial basis chosen.
class AnyBasisHost : public testing::RecorderHost {
public:
    // Every solve through this host asks for the artificial basis; the tests set only the method,
    // the direction and the step logging on top of it.
    explicit AnyBasisHost(std::int32_t n) : RecorderHost(n) { options.artificialBasis = true; }
};

// The exact blocks of the last run, replayed from its record.
std::vector<exact::ExactBlock> replayed(bool &complete)
{
    // The record is read from the global solver::Passes, so this must be called after runSolve and
    // before the next solve. The caller then compares the blocks with solver::RunLog, which has to
    // come from that same run.
    const exact::AnyBasisRecord record = exact::AnyBasisRecord::of(solver::Passes);
    exact::AnyBasisReplay replay(record);
    // One flag carries the outcome: once start() or an apply() returns false, the later events are
    // skipped and the blocks made so far are still returned. Callers therefore check complete
    // before they look at the blocks.
    complete = replay.start();
    for (const exact::RunEvent &e : record.events)
        if (complete) complete = replay.apply(e);
    return replay.blocks();
}

// The cell as text: a cell that is not shown gives an empty string, which the textbook rows use to
// state that a column is gone. A cell with an M part is written from both numbers, the plain value
// and the factor of M.
std::string cellText(const exact::ExactCell &cell)
{
    if (!cell.shown) return {};
    return cell.hasM ? exact::mFractionText(cell.value, cell.ofM) : exact::fractionText(cell.value);
}

// "" when every exact block agrees with the logged one, else the first
// difference.
std::string differenceFromLog(const std::vector<exact::ExactBlock> &blocks)
{
    const auto &log = solver::RunLog;
    if (blocks.size() != log.blockCount())
        return "blocks " + std::to_string(blocks.size()) + ", logged " + std::to_string(log.blockCount());
    // Rows run from 1 to m + 1 and columns from 1 to n + 1: row m + 1 is the objective row and
    // column n + 1 holds the free terms.
    const int m = log.equations();
    const int n = log.variables();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const solver::LogBlock &logged = log.block(b);
        const exact::ExactBlock &got = blocks[b];
        const std::string at = "block " + std::to_string(b) + " (" + solver::blockTitle(logged) + ")";
        if (got.basis != logged.basis) return at + ": another basis";
        const int header = log.headerRow(b);
        for (int r = 1; r <= m + 1; ++r)
            for (int c = 1; c <= n + 1; ++c) {
                const exact::ExactCell &cell = got.at(r, c);
                const std::string where = at + " row " + std::to_string(r) + " col " + std::to_string(c);
                const std::string shown = solver::logCellText(log, c, header + r);
                // Only whether the log shows something is compared here, not its wording, since
                // the log's text comes from 80-bit values and the replay's from fractions. The
                // numbers are compared below, with a tolerance.
                if (cell.shown != !shown.empty()) return where + ": shown as «" + shown + "»";
                if (!cell.shown) continue;
                if (exact::differs(logged.value(r, c, n), cell.value)) return where + ": " + cellText(cell);
                // An M part must stand in the objective row of a block that logged M values, and
                // nowhere else. It is required even when it is zero: R1's cell at the M-method's
                // start reads 0 but still has both parts.
                if (cell.hasM != (r == m + 1 && !logged.mValues.empty())) return where + ": M parts";
                // mValues is indexed from 0 while columns count from 1, hence c - 1.
                if (cell.hasM && exact::differs(logged.mValues[std::size_t(c - 1)], cell.ofM))
                    return where + ": M part " + cellText(cell);
            }
    }
    return {};
}

} // namespace

// The tests share the solver's global log and pass record, so each one loads its problem, runs the
// solve and replays before another run replaces them. The _data slots supply the rows for the slot
// of the same name.
class AnyBasisReplayTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and again for each data row, so a log budget
    // changed by one case cannot reach the next.
    void init() { solver::RunLog.setBudget(solver::StepLogModel::DefaultBudget); }

    // Every block of runs of every kind, with every step logged and without.
    void blocksAsLogged_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<ArtificialMethod>("method");
        using P = problems::Problem;
        // A problem is given as n, the named basis with one entry per equation, and the rows, the
        // objective's last, each ending in its free term. Here x1 + x2 + x3 = 1 and x1 + x2 - x4 =
        // 3 ask for x1 + x2 to be at most 1 and at least 3.
        const P infeasible{4, {1, 1}, {{1, 1, 1, 0, 1}, {1, 1, 0, -1, 3}, {-1, -1, 0, 0, 0}}};
        // The equation gives x1 = 1 + x2 + x3/2, so x1 grows without limit as x2 does.
        const P unbounded{3, {2}, {{2, -2, -1, 2}, {-1, 0, 0, 0}}};
        // The second equation is twice the first, so after one pivot its row is zero in the
        // problem's own variables and its artificial has nothing to be exchanged for.
        const P redundant{3, {1, 1}, {{1, 1, 0, 2}, {2, 2, 0, 4}, {-1, -2, 0, 0}}};
        // The equations add up to 2 x1 = 2, so x1 = 1 and x2 = x3 = 0. When x1 enters, both ratios
        // are 1: one artificial leaves and the other stays basic at 0, in a row that still has -2
        // under x2 and x3 to pivot on.
        const P degenerate{3, {3, 3}, {{1, 1, 1, 1}, {1, -1, -1, 1}, {-1, 0, 0, 0}}};
        // Tenths that no binary fraction holds: the exact table is of tenths.
        const P tenths{4, {1, 1}, {{0.1L, 0.2L, 1, 0, 0.3L}, {0.3L, 0.1L, 0, -1, 0.7L}, {0.1L, 0.1L, 0, 0, 0}}};
        // clang-format off
        QTest::newRow("two-phase, textbook") << problems::ArtificialExample << true << ArtificialMethod::TwoPhase;
        QTest::newRow("M-method, textbook") << problems::ArtificialExample << true << ArtificialMethod::MMethod;
        QTest::newRow("dual, textbook") << problems::DualExample << true << ArtificialMethod::TwoPhase;
        QTest::newRow("two-phase, infeasible") << infeasible << true << ArtificialMethod::TwoPhase;
        QTest::newRow("M-method, infeasible") << infeasible << true << ArtificialMethod::MMethod;
        // The same rows as the infeasible case, with only the named basis changed. X3 and X4 give
        // x3 = 1 and x4 = -3, a proper basis with a negative value, and that, not the method
        // column, leads to the dual simplex method.
        QTest::newRow("dual, infeasible") << P{4, {3, 4}, infeasible.rows} << true << ArtificialMethod::TwoPhase;
        QTest::newRow("two-phase, unbounded maximum") << unbounded << false << ArtificialMethod::TwoPhase;
        QTest::newRow("M-method, unbounded maximum") << unbounded << false << ArtificialMethod::MMethod;
        QTest::newRow("two-phase, redundant row removed") << redundant << true << ArtificialMethod::TwoPhase;
        QTest::newRow("M-method, redundant row") << redundant << true << ArtificialMethod::MMethod;
        QTest::newRow("two-phase, artificial driven out") << degenerate << true << ArtificialMethod::TwoPhase;
        QTest::newRow("M-method, degenerate") << degenerate << true << ArtificialMethod::MMethod;
        // The named X2 would be -1, but X1 has coefficient 1 and free term 1, so it can start the
        // basis without an artificial.
        QTest::newRow("two-phase, no artificial needed") << P{3, {2}, {{1, -1, -1, 1}, {-1, 0, 0, 0}}} << false << ArtificialMethod::TwoPhase;
        QTest::newRow("two-phase, tenths") << tenths << true << ArtificialMethod::TwoPhase;
        QTest::newRow("M-method, tenths, maximum") << tenths << false << ArtificialMethod::MMethod;
        // clang-format on
    }
    void blocksAsLogged()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, minimum);
        QFETCH(ArtificialMethod, method);
        for (const bool allSteps : {false, true}) {
            // The problem is loaded again for each pass, so the second solve does not depend on
            // what the first left in the global state.
            problems::load(problem);
            AnyBasisHost host(problem.n);
            host.options.direction = testing::goal(minimum);
            host.options.method = method;
            host.options.allSteps = allSteps;
            solver::runSolve(host, host.options);
            // The message may be evaluated even when the check passes, so the empty list must be
            // handled before faults[0] is read.
            QVERIFY2(host.faults.empty(), host.faults.empty() ? "" : host.faults[0].c_str());
            // Keeps the table of cases honest: a problem that slipped into the plain run would no
            // longer test this replay.
            QVERIFY(solver::Passes.kind() != solver::RunKind::Plain);
            bool complete = false;
            const auto blocks = replayed(complete);
            QVERIFY(complete);
            const std::string d = differenceFromLog(blocks);
            QVERIFY2(d.empty(), (d + (allSteps ? ", every step" : "")).c_str());
        }
    }

    // Cells of the textbook tables in the book's fractions.
    void textbookFractions_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<ArtificialMethod>("method");
        // Index among the logged blocks, not a pivot number. For the two-phase example 0 is the
        // start, 1 the end of phase 1, 2 the table priced out for phase 2 and 3 the optimum; the
        // M-method has just 0 and 1.
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        const auto two = ArtificialMethod::TwoPhase;
        const auto M = ArtificialMethod::MMethod;
        const auto &A = problems::ArtificialExample;
        // clang-format off
        QTest::newRow("phase 1, W's b") << A << two << 0 << 4 << 7 << "9";
        QTest::newRow("phase 1 at its end, x1") << A << two << 1 << 1 << 7 << "3/5";
        QTest::newRow("phase 1, R1's column gone") << A << two << 1 << 1 << 5 << "";
        QTest::newRow("phase 2 priced out") << A << two << 2 << 4 << 3 << "1/5";
        QTest::newRow("optimum, x2") << A << two << 3 << 2 << 7 << "9/5";
        QTest::newRow("optimum, L") << A << two << 3 << 4 << 7 << "17/5";
        QTest::newRow("optimum, -1/5") << A << two << 3 << 1 << 4 << "-1/5";
        // Texts with an M use the minus sign U+2212, while plain fractions such as -1/5 use the
        // ASCII hyphen, so the two are not interchangeable in the expected strings.
        QTest::newRow("M start, X1") << A << M << 0 << 4 << 1 << "7M − 4";
        QTest::newRow("M start, X3") << A << M << 0 << 4 << 3 << "−M";
        QTest::newRow("M start, b") << A << M << 0 << 4 << 7 << "9M";
        QTest::newRow("M start, R1 basic") << A << M << 0 << 1 << 5 << "1";
        QTest::newRow("M start, R1 in L") << A << M << 0 << 4 << 5 << "0";
        QTest::newRow("M optimum, L") << A << M << 1 << 4 << 7 << "17/5";
        QTest::newRow("M optimum, X4") << A << M << 1 << 4 << 4 << "-1/5";
        QTest::newRow("dual optimum, L") << problems::DualExample << two << 1 << 4 << 6 << "21/5";
        QTest::newRow("dual optimum, x1") << problems::DualExample << two << 1 << 1 << 6 << "3/5";
        // clang-format on
    }
    void textbookFractions()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(ArtificialMethod, method);
        QFETCH(int, block);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        problems::load(problem);
        AnyBasisHost host(problem.n);
        // Step logging stays at the host's default, and the block numbers in the data rows count
        // on that.
        host.options.method = method;
        solver::runSolve(host, host.options);
        bool complete = false;
        const auto blocks = replayed(complete);
        QVERIFY(complete);
        // Checked before the index is used: a failed QVERIFY returns from the test, so a short
        // replay is reported instead of read past its end.
        QVERIFY(std::size_t(block) < blocks.size());
        QCOMPARE(QString::fromStdString(cellText(blocks[std::size_t(block)].at(row, col))), text);
    }

    // The whole run as the fractions view asks for it: a table for each
    // logged block, found by its serial, with the log's step and no cell
    // marked; within the bounds, or cut where they say.
    void replayKeepsLoggedBlocks()
    {
        problems::load(problems::ArtificialExample);
        AnyBasisHost host(problems::ArtificialExample.n);
        solver::runSolve(host, host.options);
        const auto &log = solver::RunLog;
        std::vector<exact::LoggedBlock> logged;
        for (std::size_t i = 0; i < log.blockCount(); ++i)
            logged.push_back({log.block(i).serial, log.block(i).step, log.block(i).values, log.block(i).mValues});
        const exact::AnyBasisRecord record = exact::AnyBasisRecord::of(solver::Passes);

        exact::ReplayResult r = exact::replayAnyBasis(record, logged);
        QCOMPARE(int(r.stop), int(exact::Stop::Complete));
        QCOMPARE(r.pivots, 3);
        std::vector<int> blocks, steps;
        for (const exact::StepTable &t : r.tables) {
            blocks.push_back(t.block);
            steps.push_back(t.step);
            QVERIFY(std::none_of(t.marked.begin(), t.marked.end(), [](char m) { return m != 0; }));
        }
        QCOMPARE(blocks, (std::vector<int>{0, 1, 2, 3}));
        // Steps count pivots, so blocks 1 and 2 share step 2: pricing out phase 2's objective
        // changes the table without a pivot. The third pivot reaches the optimum.
        QCOMPARE(steps, (std::vector<int>{0, 2, 2, 3}));
        QCOMPARE(r.tables.back().texts.back(), std::string("17/5"));

        // Only the blocks asked for are kept.
        r = exact::replayAnyBasis(record, {logged[1], logged[3]});
        QCOMPARE(r.tables.size(), std::size_t(2));
        // The table is named by the serial of its block, 3, and not by its place in the request,
        // 1.
        QCOMPARE(r.tables[1].block, 3);

        exact::Bounds small;
        // r still holds the previous result, so tables[0] is block 1's table. The start's table
        // has to fit into that size too, and the one after it must not.
        small.maxTableBytes = r.tables[0].bytes() + 1; // one table's worth
        r = exact::replayAnyBasis(record, logged, small);
        QCOMPARE(r.tables.size(), std::size_t(1));
        QCOMPARE(r.tablesCutAt, 2);

        // Back to the default bounds, so that only the digit limit can stop the next replay.
        small = exact::Bounds();
        small.maxDigits = 1; // 3/5 has two
        r = exact::replayAnyBasis(record, logged, small);
        QCOMPARE(int(r.stop), int(exact::Stop::TooManyDigits));
        QCOMPARE(r.tables.size(), std::size_t(1)); // the start's integers only

        // The events stay whole and only the flag is set, so the refusal has to come from the
        // flag. Unlike the digit limit, which keeps the tables already made, it gives no table at
        // all.
        exact::AnyBasisRecord overflowed = record;
        overflowed.overflowed = true;
        r = exact::replayAnyBasis(overflowed, logged);
        QCOMPARE(int(r.stop), int(exact::Stop::TooManyPivots));
        QVERIFY(r.tables.empty());
    }

    // A plain run leaves a plain record: nothing here replays it.
    void plainRunIsNoOtherRun()
    {
        problems::load(problems::MinimumExample);
        AnyBasisHost host(problems::MinimumExample.n);
        solver::runSolve(host, host.options); // the named basis is feasible: the plain run
        // The host asked for the artificial basis, yet a feasible named basis still takes the
        // plain path.
        QCOMPARE(int(solver::Passes.kind()), int(solver::RunKind::Plain));
    }

    // a is the plain part and b the factor of M, both over the same denominator: -1, -3 and 2
    // stand for -3/2 M - 1/2. A factor of 1 is not written, nor is a zero part beside a non-zero
    // one.
    void mTexts_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("7M - 4") << -4 << 7 << 1 << "7M − 4";
        QTest::newRow("-M") << 0 << -1 << 1 << "−M";
        QTest::newRow("M + 1/2") << 1 << 2 << 2 << "M + 1/2";
        QTest::newRow("-3/2M - 1/2") << -1 << -3 << 2 << "−3/2M − 1/2";
        QTest::newRow("plain") << -3 << 0 << 1 << "-3";
        QTest::newRow("0") << 0 << 0 << 1 << "0";
        // clang-format on
    }
    void mTexts()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, denominator);
        QFETCH(QString, text);
        exact::Rational qa(a, denominator), qb(b, denominator);
        // A fraction built from two integers is not reduced by itself. In the row 1, 2, 2 the
        // factor 2/2 must become 1 for the text to read M + 1/2.
        qa.canonicalize();
        qb.canonicalize();
        QCOMPARE(QString::fromStdString(exact::mFractionText(qa, qb)), text);
    }
};

// Runs with a core application and no GUI. The .moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(AnyBasisReplayTest)
#include "test_anybasis_replay.moc"
