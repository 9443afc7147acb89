// Open's rule, shared by the window and the solve without one: a problem's
// table goes in as typed and committed, every value bit for bit through its
// exact text, and the reset before it clears the problem and its run but not
// what the window's controls hold.
#include <QTest>

#include <cstring>
#include <limits>
#include <string>

#include "editor/OpenProblem.h"
#include "editor/TextGrid.h"
#include "state/ExactText.h"
#include "state/NumberText.h"
#include "state/ProblemData.h"
#include "state/ProblemReset.h"
#include "state/ProblemState.h"
#include "support/Metatypes.h"

using state::Extended;
using state::Problem;

namespace {

bool sameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// An m-by-n problem with basis X(n-m+1)..Xn and every value 0.
state::ProblemData zeroProblem(int m, int n)
{
    state::ProblemData d;
    d.m = m;
    d.n = n;
    for (int r = 1; r <= m; ++r)
        d.basis[r] = n - m + r;
    return d;
}

// Open without a window: the state cleared, m and n set, the table typed.
editor::TextGrid opened(const state::ProblemData &d)
{
    Problem.reset();
    Problem.EquationCount = d.m;
    Problem.VariableCount = d.n;
    editor::TextGrid grid(d.n + 2, d.m + 2);
    editor::typeProblem(grid, d);
    return grid;
}

} // namespace

class TestOpenProblem : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Problem.reset(); }

    void everyValueBitForBit_data()
    {
        QTest::addColumn<Extended>("value");
        // clang-format off
        QTest::newRow("a tenth") << Extended(0.1L);
        QTest::newRow("a third") << Extended(1.0L / 3);
        QTest::newRow("minus a seventh") << Extended(-1.0L / 7);
        QTest::newRow("two and a half") << Extended(2.5L);
        QTest::newRow("minus zero") << Extended(-0.0L);
        QTest::newRow("the least subnormal") << std::numeric_limits<Extended>::denorm_min();
        QTest::newRow("the largest") << std::numeric_limits<Extended>::max();
        QTest::newRow("1E20 and a bit") << Extended(1e20L + 2048);
        // clang-format on
    }
    void everyValueBitForBit()
    {
        QFETCH(Extended, value);
        // An equation's coefficient, its free term and L(x)'s free term.
        state::ProblemData d = zeroProblem(2, 3);
        d.values(1, 1) = value;
        d.values(2, 4) = value;
        d.values(3, 4) = value;
        const editor::TextGrid grid = opened(d);
        for (const auto &[r, c] : {std::pair{1, 1}, std::pair{2, 4}, std::pair{3, 4}}) {
            QVERIFY2(sameBits(Problem.SrcTable(r, c), value), qPrintable(QString::fromStdString(grid.cell(c, r))));
            QCOMPARE(grid.cell(c, r), state::exactNumberText(value));
        }
        // The cells of a plus zero are left to show what they show.
        QCOMPARE(grid.cell(2, 1), std::string());
        QVERIFY(sameBits(Problem.SrcTable(1, 2), 0.0L));
    }

    void basisAsLabelsRead_data()
    {
        QTest::addColumn<int>("named");
        QTest::addColumn<int>("committed");
        // clang-format off
        QTest::newRow("a variable") << 2 << 2;
        QTest::newRow("the last variable") << 3 << 3;
        QTest::newRow("none (an artificial row)") << 0 << 0;
        // clang-format on
    }
    void basisAsLabelsRead()
    {
        QFETCH(int, named);
        QFETCH(int, committed);
        state::ProblemData d = zeroProblem(2, 3);
        d.basis[1] = named;
        const editor::TextGrid grid = opened(d);
        QCOMPARE(Problem.Basis[1], committed);
        QCOMPARE(Problem.Basis[2], 3);
        QCOMPARE(grid.cell(0, 2), std::string("X3"));
        // The objective row's label is no equation's.
        QCOMPARE(grid.cell(0, 3), std::string());
    }

    void newProblemKeepsWhatTheControlsHold()
    {
        Problem.EquationCount = 2;
        Problem.VariableCount = 3;
        Problem.LastRow = 1;
        Problem.LastCol = 2;
        Problem.InputLocked = true;
        Problem.SrcTable(1, 1) = 5;
        Problem.WorkTable(2, 2) = 6;
        Problem.Basis[1] = 3;
        Problem.SavedBasis[2] = 1;
        Problem.ResultRow = 9;
        Problem.Paused = true;
        Problem.StopRequested = true;
        Problem.StepLimit = 10;

        state::clearProblem();
        // The problem and its run go.
        QVERIFY(Problem.SrcTable(1, 1) == 0);
        QVERIFY(Problem.WorkTable(2, 2) == 0);
        QCOMPARE(Problem.Basis[1], 0);
        QCOMPARE(Problem.SavedBasis[2], 0);
        QCOMPARE(Problem.ResultRow, 0);
        QVERIFY(!Problem.Paused && !Problem.StopRequested);
        QVERIFY(Problem.StepLimit == 0);
        // m, n, the pending cell and the lock are the controls'.
        QCOMPARE(Problem.EquationCount, 2);
        QCOMPARE(Problem.VariableCount, 3);
        QCOMPARE(Problem.LastRow, 1);
        QCOMPARE(Problem.LastCol, 2);
        QVERIFY(Problem.InputLocked);

        Problem.reset();
        QCOMPARE(Problem.EquationCount, 0);
        QCOMPARE(Problem.VariableCount, 0);
        QCOMPARE(Problem.LastRow, 0);
        QCOMPARE(Problem.LastCol, 0);
        QVERIFY(!Problem.InputLocked);
    }
};

QTEST_APPLESS_MAIN(TestOpenProblem)
#include "test_openproblem.moc"
