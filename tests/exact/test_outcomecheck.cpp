// The exact certificate of a run's outcome: each claim about a final basis
// against what the basis is, exactly, and the exact table given back when
// the claim fails.
#include <QtTest>

#include "exact/OutcomeCheck.h"

using solver::CheckedObjective;
using solver::CheckRequest;
using solver::Claim;
using solver::Direction;

Q_DECLARE_METATYPE(CheckRequest)

namespace {

// max 3x1 + 5x2 with x1 + x2 + x3 = 4, x1 + 3x2 + x4 = 6: 14 at (3, 1).
CheckRequest productMix(std::vector<std::int32_t> basis, Claim claim, long double value = 0)
{
    CheckRequest q;
    q.direction = Direction::Maximum;
    q.claim = claim;
    q.m = 2;
    q.n = 4;
    q.source = {1, 1, 1, 0, 4, 1, 3, 0, 1, 6, -3, -5, 0, 0, 0};
    q.basis = std::move(basis);
    q.value = value;
    return q;
}

// One equation over n = 2 variables with the artificial R1 in it.
CheckRequest phaseOne(std::vector<long double> row, bool negated, std::int32_t basic, Claim claim)
{
    CheckRequest q;
    q.objective = CheckedObjective::PhaseOne;
    q.claim = claim;
    q.m = 1;
    q.n = 2;
    q.artificials = 1;
    q.source = row;
    q.source.insert(q.source.end(), {0, 0, 0});
    q.negated = {negated};
    q.equationOf = {1};
    q.basis = {basic};
    return q;
}

CheckRequest oneRow(std::vector<long double> rows, Direction direction, Claim claim, std::int32_t column,
                    std::int32_t row)
{
    CheckRequest q;
    q.direction = direction;
    q.claim = claim;
    q.m = 1;
    q.n = 3;
    q.source = std::move(rows);
    q.basis = {3};
    q.column = column;
    q.row = row;
    return q;
}

} // namespace

class TestOutcomeCheck : public QObject {
    Q_OBJECT
private slots:
    void claims_data()
    {
        QTest::addColumn<CheckRequest>("request");
        QTest::addColumn<bool>("agrees");
        // clang-format off
        QTest::newRow("optimum at the optimal basis") << productMix({1, 2}, Claim::Optimum, 14) << true;
        QTest::newRow("optimum with another value") << productMix({1, 2}, Claim::Optimum, 13) << false;
        QTest::newRow("optimum where X1 still enters") << productMix({3, 4}, Claim::Optimum) << false;
        QTest::newRow("optimum at an infeasible basis") << productMix({4, 2}, Claim::Optimum, 10) << false;
        QTest::newRow("unbounded along a column with a positive entry") << [] { auto q = productMix({3, 4}, Claim::Unbounded); q.column = 1; return q; }() << false;
        QTest::newRow("unbounded: max x1, -x1 + x2 + x3 = 1") << oneRow({-1, 1, 1, 1, -1, 0, 0, 0}, Direction::Maximum, Claim::Unbounded, 1, 0) << true;
        QTest::newRow("unbounded along a column that does not enter") << oneRow({-1, 1, 1, 1, 1, 0, 0, 0}, Direction::Maximum, Claim::Unbounded, 1, 0) << false;
        QTest::newRow("dual: x1 + x2 + x3 = -1") << oneRow({1, 1, 1, -1, 0, 0, 0, 0}, Direction::Minimum, Claim::NoFeasibleRow, 0, 1) << true;
        QTest::newRow("dual: a negative entry in the row") << oneRow({1, -1, 1, -1, 0, 0, 0, 0}, Direction::Minimum, Claim::NoFeasibleRow, 0, 1) << false;
        QTest::newRow("phase 1: W = 2 said feasible") << phaseOne({1, 1, 2}, false, 3, Claim::Feasible) << false;
        QTest::newRow("phase 1: W = 2 said infeasible, X1 still enters") << phaseOne({1, 1, 2}, false, 3, Claim::NoFeasible) << false;
        QTest::newRow("phase 1: W = 0 after X1 entered") << phaseOne({1, 1, 2}, false, 1, Claim::Feasible) << true;
        QTest::newRow("phase 1: x1 + x2 = -2 infeasible") << phaseOne({1, 1, -2}, true, 3, Claim::NoFeasible) << true;
        QTest::newRow("phase 1: typed 0,1 + 0,2 = 0,3, W = 0") << phaseOne({0.1L, 0.2L, 0.3L}, false, 1, Claim::Feasible) << true;
        // clang-format on
    }
    void claims()
    {
        QFETCH(CheckRequest, request);
        QFETCH(bool, agrees);
        const solver::CheckAnswer a = exact::checkOutcome(request);
        QCOMPARE(a.agrees, agrees);
        QCOMPARE(a.table.empty(), agrees);
    }

    // The table given back is the basis's own, each entry rounded once: at
    // the optimal basis of the product mix, in the order of the rows.
    void exactTable()
    {
        CheckRequest q = productMix({1, 2}, Claim::Optimum, 13);
        const solver::CheckAnswer a = exact::checkOutcome(q);
        // x1 = 3 - 3/2 x3 + 1/2 x4, x2 = 1 + 1/2 x3 - 1/2 x4; L = 14 - (2 x3 + 1 x4).
        const std::vector<long double> want{1, 0, 1.5L, -0.5L, 3, 0, 1, -0.5L, 0.5L, 1, 0, 0, 2, 1, 14};
        QCOMPARE(a.table.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i)
            QVERIFY2(a.table[i] == want[i], std::to_string(i).c_str());
        // A third is the 80-bit number nearest to it.
        q.source = {3, 0, 1, 0, 1, 0, 3, 0, 1, 1, -1, -1, 0, 0, 0};
        q.direction = Direction::Minimum;
        const solver::CheckAnswer third = exact::checkOutcome(q);
        QCOMPARE(third.table[4], 1.0L / 3);
        QCOMPARE(third.table[2], 1.0L / 3);
    }
};

QTEST_GUILESS_MAIN(TestOutcomeCheck)
#include "test_outcomecheck.moc"
