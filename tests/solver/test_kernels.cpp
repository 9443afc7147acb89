// The simplex kernels on the problem state: canonical form, entering column,
// ratio test, pivot and the vertex bound.
#include <QtTest/QTest>

#include <cmath>
#include <limits>

#include "Fixtures.h"
#include "solver/CanonicalForm.h"
#include "solver/DriveOut.h"
#include "solver/DualEnteringColumn.h"
#include "solver/DualLeavingRow.h"
#include "solver/EnteringColumn.h"
#include "solver/LeavingRow.h"
#include "solver/MEnteringColumn.h"
#include "solver/Pivot.h"
#include "solver/StudentChoice.h"
#include "solver/Tableau.h"
#include "solver/VertexBound.h"
#include "state/Errors.h"
#include "state/NumberText.h"

using namespace testing;

namespace {

constexpr long double Sentinel = 7.25L;

// Every element of both tables set to the sentinel, then the problem placed
// in WorkTable: what the kernels must leave alone stays recognisable.
void placeInWorkTable(std::int32_t n, const Basis &b, const Rows &rows)
{
    setProblem(n, b, {});
    state::Problem.WorkTable.fill(Sentinel);
    setWorkTable(rows);
}

// No element outside rows 1..m+1 / columns 1..n+1 changed, except those in
// the given column.
bool outsideUntouched(std::int32_t spareColumn = 0)
{
    const auto &P = state::Problem;
    for (std::int32_t r = 1; r <= state::SimplexTable::rows; ++r)
        for (std::int32_t c = 1; c <= state::SimplexTable::cols; ++c) {
            const bool used = r <= P.EquationCount + 1 && c <= P.VariableCount + 1;
            if (!used && c != spareColumn && P.WorkTable(r, c) != Sentinel) return false;
        }
    return true;
}

} // namespace

class KernelsTest : public QObject {
    Q_OBJECT

private slots:
    void enteringColumn_data()
    {
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<Row>("objective"); // n entries, then the free term
        QTest::addColumn<int>("expected");

        const long double negZero = -0.0L;
        // clang-format off
        QTest::newRow("min: largest positive") << true << Row{1, 2, 0, 0, 0} << 2;
        QTest::newRow("min: tie goes to the lower column") << true << Row{3, 1, 3, 0, 0} << 1;
        QTest::newRow("min: a later smaller entry does not replace") << true << Row{2, 1, 3, 3, 0} << 3;
        QTest::newRow("min: zeros of both signs never qualify") << true << Row{0, negZero, -1, 0} << 0;
        QTest::newRow("min: a tiny residue qualifies") << true << Row{0, 1e-30L, -5, 0} << 2;
        QTest::newRow("min: a denormal residue qualifies") << true << Row{-1, 0, 1e-4940L, 0} << 3;
        QTest::newRow("min: the free term is not scanned") << true << Row{0, -1, 5} << 0;
        QTest::newRow("max: most negative") << false << Row{-1, -3, 2, -2, 0} << 2;
        QTest::newRow("max: tie goes to the lower column") << false << Row{-3, 1, -3, 0} << 1;
        QTest::newRow("max: zeros never qualify") << false << Row{1, 0, negZero, 0} << 0;
        QTest::newRow("max: the free term is not scanned") << false << Row{1, 0, -5} << 0;
        // clang-format on
    }
    void enteringColumn()
    {
        QFETCH(bool, minimum);
        QFETCH(Row, objective);
        QFETCH(int, expected);
        const std::int32_t n = std::int32_t(objective.size()) - 1;
        Row equation(objective.size(), 1);
        placeInWorkTable(n, {1}, {equation, objective});
        QCOMPARE(solver::enteringColumn(minimum ? solver::Direction::Minimum : solver::Direction::Maximum), expected);
    }

    void leavingRow_data()
    {
        QTest::addColumn<Row>("column"); // WorkTable[1..m, c]
        QTest::addColumn<Row>("freeTerms");
        QTest::addColumn<int>("expected");

        const long double negZero = -0.0L;
        // clang-format off
        QTest::newRow("smallest ratio") << Row{1, 1} << Row{5, 3} << 2;
        QTest::newRow("tie goes to the lower row") << Row{1, 2, 1} << Row{2, 4, 2} << 1;
        QTest::newRow("a later equal ratio does not replace") << Row{1, 1, 1} << Row{3, 2, 2} << 2;
        QTest::newRow("a negative ratio wins") << Row{1, 1} << Row{5, -1} << 2;
        QTest::newRow("a negative ratio beats zero") << Row{0.5L, 1} << Row{-0.5L, 0} << 1;
        QTest::newRow("-0 does not beat a ratio of 0") << Row{1, 1} << Row{0, negZero} << 1;
        QTest::newRow("zero and negative entries skipped") << Row{0, -1, 2} << Row{-1, -1, 8} << 3;
        QTest::newRow("no positive entry: none") << Row{0, negZero, -1} << Row{1, 1, 1} << 0;
        QTest::newRow("a tiny entry qualifies") << Row{1, 1e-30L} << Row{1, 1e-31L} << 2;
        // clang-format on
    }
    void leavingRow()
    {
        QFETCH(Row, column);
        QFETCH(Row, freeTerms);
        QFETCH(int, expected);
        // n = 3, the column tested is 2; column 1 holds larger ratios
        // that must not matter.
        Rows rows;
        Basis b;
        for (std::size_t i = 0; i < column.size(); ++i) {
            rows.push_back({1e-3L, column[i], 0, freeTerms[i]});
            b.push_back(std::int32_t(i) + 1);
        }
        rows.push_back({1, 1, 1, 0});
        placeInWorkTable(3, b, rows);
        QCOMPARE(solver::leavingRow(2), expected);
    }

    void leavingRowOverflow()
    {
        placeInWorkTable(2, {1}, {{1e-4000L, 1, 1e4000L}, {1, 0, 0}});
        try {
            solver::leavingRow(1);
            QFAIL("the ratio 1E4000 / 1E-4000 must overflow");
        } catch (const state::ArithmeticFault &fault) {
            QCOMPARE(fault.kind(), state::ArithmeticFault::Kind::Overflow);
            QCOMPARE(std::string(fault.what()), std::string("Floating point overflow"));
        }
    }

    void pivot()
    {
        // Pass 1 of the minimum example: pivot on [2, 2].
        placeInWorkTable(4, {3, 4}, {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}});
        solver::pivot(2, 2);
        QCOMPARE(workTable(), (Rows{{1, 0, 1, -1, 2}, {0, 1, 0, 1, 3}, {1, 0, 0, -2, -6}}));
        QCOMPARE(basis(), (Basis{3, 2}));
        QVERIFY(outsideUntouched());

        // A pivot of 4 with its own row: the divided row is what the others use.
        placeInWorkTable(3, {1, 3}, {{2, 4, 0, 6}, {1, 1, 1, 1}, {-1, 8, 0, 2}});
        solver::pivot(1, 2);
        QCOMPARE(workTable(), (Rows{{0.5L, 1, 0, 1.5L}, {0.5L, 0, 1, -0.5L}, {-5, 0, 0, -10}}));
        QCOMPARE(basis(), (Basis{2, 3}));
        QVERIFY(outsideUntouched());
    }

    void pivotOverflowStoresNothingInfinite()
    {
        placeInWorkTable(3, {3}, {{1e-4000L, 1e4000L, 1, 1e-4000L}, {1, 0, 0, 0}});
        QVERIFY_THROWS_EXCEPTION(state::ArithmeticFault, solver::pivot(1, 1));
        const auto &T = state::Problem.WorkTable;
        QCOMPARE(T(1, 1), 1.0L);     // divided before the fault
        QCOMPARE(T(1, 2), 1e4000L);  // the faulty element keeps its value
        QCOMPARE(T(1, 3), 1.0L);     // and so does the rest of the row
        QCOMPARE(basis(), Basis{1}); // set before the division
        for (const Row &row : workTable())
            for (long double v : row)
                QVERIFY(std::isfinite(v));
    }

    void pivotOverflowInElimination()
    {
        // The product f * 1E4000 overflows; the difference is what is tested.
        placeInWorkTable(3, {1}, {{1, 1e4000L, 0, 1}, {-1e4000L, 0, 1, 0}});
        QVERIFY_THROWS_EXCEPTION(state::ArithmeticFault, solver::pivot(1, 1));
        QCOMPARE(state::Problem.WorkTable(2, 1), 0.0L);
        QCOMPARE(state::Problem.WorkTable(2, 2), 0.0L); // untouched: 0 - f * 1E4000 faulted
    }

    void canonicalForm_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("source");
        QTest::addColumn<Row>("leftoverColumn5"); // WorkTable[1..3, 5] before the run, if any
        QTest::addColumn<Rows>("expected");

        // clang-format off
        QTest::newRow("worked example, basis X1 X2") << 4 << Basis{1, 2} << Rows{{1, 1, 1, 0, 4}, {1, -1, 0, 1, 2}, {-1, -2, 0, 0, 0}} << Row{} << Rows{{1, 0, 0.5L, 0.5L, 3}, {0, 1, 0.5L, -0.5L, 1}, {0, 0, 1.5L, -0.5L, 5}};
        QTest::newRow("m = 1 pivots once") << 3 << Basis{2} << Rows{{2, 4, 6, 8}, {1, 1, 1, 0}} << Row{} << Rows{{0.5L, 1, 1.5L, 2}, {0.5L, 0, -0.5L, -2}};
        QTest::newRow("a pivot of 1E-30 is accepted") << 2 << Basis{1} << Rows{{1e-30L, 1e-30L, 2e-30L}, {1, 0, 0}} << Row{} << Rows{{1, 1, 2}, {0, -1, -2}};
        QTest::newRow("basis n+1 pivots on the free terms") << 3 << Basis{1, 4} << Rows{{1, 1, 0, 2}, {1, 0, 1, 4}, {1, 2, 3, 0}} << Row{} << Rows{{1, 2, -1, 0}, {0, -0.5L, 0.5L, 1}, {0, 0, 4, 0}};
        QTest::newRow("basis above n+1 reads its column, eliminates over 1..n+1") << 3 << Basis{1, 5} << Rows{{1, 1, 0, 2}, {1, 0, 1, 4}, {1, 2, 3, 0}} << Row{1, 2, 3} << Rows{{1, 1.5L, -0.5L, 1}, {0, -0.5L, 0.5L, 1}, {0, 2.5L, 1.5L, -5}};
        QTest::newRow("basis X2 X1 in reverse order") << 3 << Basis{2, 1} << Rows{{1, 2, 0, 4}, {3, 4, 1, 10}, {1, 1, 1, 0}} << Row{} << Rows{{0, 1, -0.5L, 1}, {1, 0, 1, 2}, {0, 0, 0.5L, -3}};
        // clang-format on
    }
    void canonicalForm()
    {
        QFETCH(int, n);
        QFETCH(Basis, basis);
        QFETCH(Rows, source);
        QFETCH(Row, leftoverColumn5);
        QFETCH(Rows, expected);

        placeInWorkTable(n, basis, source);
        for (std::size_t r = 0; r < leftoverColumn5.size(); ++r)
            state::Problem.WorkTable(std::int32_t(r) + 1, 5) = leftoverColumn5[r];
        QVERIFY(!solver::canonicalForm().has_value());
        QCOMPARE(workTable(), expected);
        QCOMPARE(testing::basis(), basis); // the canonical form never changes the basis
        for (std::size_t r = 0; r < leftoverColumn5.size(); ++r)
            QCOMPARE(state::Problem.WorkTable(std::int32_t(r) + 1, 5), leftoverColumn5[r]);
        QVERIFY(outsideUntouched(leftoverColumn5.empty() ? 0 : 5));
    }

    void canonicalFormZeroPivot_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<Basis>("basis");
        QTest::addColumn<Rows>("source");
        QTest::addColumn<int>("equation");
        QTest::addColumn<int>("variable");

        // clang-format off
        QTest::newRow("dependent rows: 2 4 / 1 2") << 2 << Basis{1, 2} << Rows{{2, 4, 1}, {1, 2, 1}, {0, 0, 0}} << 2 << 2;
        QTest::newRow("zero in the first equation") << 3 << Basis{2, 3} << Rows{{1, 0, 1, 1}, {0, 1, 1, 1}, {0, 0, 0, 0}} << 1 << 2;
        QTest::newRow("negative zero is zero") << 2 << Basis{1} << Rows{{-0.0L, 1, 1}, {0, 0, 0}} << 1 << 1;
        QTest::newRow("basis above n+1 on a fresh table: X5") << 3 << Basis{1, 5} << Rows{{1, 1, 0, 2}, {1, 0, 1, 4}, {1, 2, 3, 0}} << 2 << 5;
        QTest::newRow("basis n+1 with a zero free term") << 3 << Basis{1, 4} << Rows{{1, 1, 0, 2}, {0, 1, 1, 0}, {0, 0, 0, 0}} << 2 << 4;
        // clang-format on
    }
    void canonicalFormZeroPivot()
    {
        QFETCH(int, n);
        QFETCH(Basis, basis);
        QFETCH(Rows, source);
        QFETCH(int, equation);
        QFETCH(int, variable);

        setProblem(n, basis, {});
        setWorkTable(source);
        const auto zero = solver::canonicalForm();
        QVERIFY(zero.has_value());
        QCOMPARE(zero->equation, equation);
        QCOMPARE(zero->variable, variable);
    }

    void canonicalFormOverflow()
    {
        placeInWorkTable(2, {1}, {{1e-4000L, 1e4000L, 1}, {0, 0, 0}});
        QVERIFY_THROWS_EXCEPTION(state::ArithmeticFault, solver::canonicalForm());
    }

    void canonicalFormFullSize()
    {
        // m = 100, n = 101: the used part is the whole capacity. A slack
        // basis over an upper-triangular block keeps every pivot non-zero.
        const std::int32_t m = state::MaxEquations, n = state::MaxVariables;
        Basis b;
        Rows rows(m + 1, Row(n + 1, 0));
        for (std::int32_t i = 0; i < m; ++i) {
            b.push_back(i + 1);
            for (std::int32_t j = i; j <= n; ++j)
                rows[i][j] = (j == i) ? 2 : 1;
        }
        rows[m][0] = 1;
        placeInWorkTable(n, b, rows);
        QVERIFY(!solver::canonicalForm().has_value());
        for (std::int32_t i = 1; i <= m; ++i)
            for (std::int32_t r = 1; r <= m + 1; ++r)
                QCOMPARE(state::Problem.WorkTable(r, i), r == i ? 1.0L : 0.0L);
    }

    void vertexBound_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("m");
        QTest::addColumn<long double>("expected");
        QTest::addColumn<QString>("text");

        // clang-format off
        QTest::newRow("C(4, 2)") << 4 << 2 << 6.0L << "6";
        QTest::newRow("C(2, 1)") << 2 << 1 << 2.0L << "2";
        QTest::newRow("C(7, 3), Beale") << 7 << 3 << 35.0L << "35";
        QTest::newRow("C(20, 10), still exact") << 20 << 10 << 184756.0L << "184756";
        // Simulated with exact rationals, rounding to 64 bits after each step
        // in the order of the rule: 101! itself is rounded, so these are not
        // the exact binomials. C(101, 50) = 199804427433372226016001220056;
        // the rule's value lies about 5.3 units of the last place below it.
        QTest::newRow("C(101, 50)") << 101 << 50 << 0xa.1669650b18ce484p+94L << "1,99804427433372E29";
        QTest::newRow("C(101, 1) rounds below 101") << 101 << 1 << 1819454249457680383.0L / 18014398509481984.0L << "101";
        QTest::newRow("C(101, 100)") << 101 << 100 << 1819454249457680383.0L / 18014398509481984.0L << "101";
        // clang-format on
    }
    void vertexBound()
    {
        QFETCH(int, n);
        QFETCH(int, m);
        QFETCH(long double, expected);
        QFETCH(QString, text);
        const long double bound = solver::vertexBound(n, m);
        QCOMPARE(bound, expected);
        QCOMPARE(QString::fromStdString(state::numberToText(bound)), text);
    }

    // The dual simplex method's leaving row: the most negative free term,
    // ties to the lowest row; 0 and -0 never qualify.
    void dualLeavingRow_data()
    {
        QTest::addColumn<Row>("freeTerms");
        QTest::addColumn<int>("expected");
        const long double negZero = -0.0L;
        // clang-format off
        QTest::newRow("the most negative") << Row{-1, -3, 2} << 2;
        QTest::newRow("a tie goes to the lower row") << Row{-2, -3, -3} << 2;
        QTest::newRow("a later equal term does not replace") << Row{-3, -1, -3} << 1;
        QTest::newRow("zeros of both signs never qualify") << Row{0, negZero, 1} << 0;
        QTest::newRow("a tiny negative qualifies") << Row{0, -1e-30L, 1} << 2;
        // clang-format on
    }
    void dualLeavingRow()
    {
        QFETCH(Row, freeTerms);
        QFETCH(int, expected);
        Rows rows;
        Basis b;
        for (std::size_t i = 0; i < freeTerms.size(); ++i) {
            rows.push_back({-1, 1, freeTerms[i]});
            b.push_back(2);
        }
        rows.push_back({1, -5, 0}); // the objective row's entries are not scanned
        placeInWorkTable(2, b, rows);
        QCOMPARE(solver::dualLeavingRow(solver::workTableau()), expected);
    }

    // Its entering column in the leaving row: the smallest |d_j / a_rj| over
    // the row's negative entries, ties to the lowest column. An optimal
    // maximum's objective entries are >= 0, so its ratios are <= 0: without
    // the modulus the largest would win.
    void dualEnteringColumn_data()
    {
        QTest::addColumn<Row>("row");       // a_r1..a_rn
        QTest::addColumn<Row>("objective"); // d_1..d_n
        QTest::addColumn<int>("expected");
        const long double negZero = -0.0L;
        // clang-format off
        QTest::newRow("min: the smallest ratio") << Row{-1, -2, 1} << Row{-3, -2, -1} << 2;
        QTest::newRow("max: the smallest modulus, not the most negative ratio") << Row{-1, -2} << Row{1, 4} << 1;
        QTest::newRow("max: the same with the smaller one last") << Row{-2, -1} << Row{4, 1} << 2;
        QTest::newRow("a tie goes to the lower column") << Row{-2, -1, -1} << Row{-2, -1, -3} << 1;
        QTest::newRow("a later equal ratio does not replace") << Row{-1, -2, -1} << Row{-3, -2, -1} << 2;
        QTest::newRow("a zero ratio wins") << Row{-1, -1} << Row{-1, 0} << 2;
        QTest::newRow("zero, -0 and positive entries skipped") << Row{0, negZero, 2, -1} << Row{0, 0, 0, -5} << 4;
        QTest::newRow("no negative entry: none") << Row{0, 1, 2} << Row{-1, -1, -1} << 0;
        // clang-format on
    }
    void dualEnteringColumn()
    {
        QFETCH(Row, row);
        QFETCH(Row, objective);
        QFETCH(int, expected);
        const std::int32_t n = std::int32_t(row.size());
        row.push_back(-1);
        objective.push_back(0);
        placeInWorkTable(n, {1}, {row, objective});
        QCOMPARE(solver::dualEnteringColumn(solver::workTableau(), 1), expected);
    }

    // The M-method's entering column: Dantzig's rule on a + b·M, the M part
    // compared first; ties to the lowest column.
    void mEnteringColumn_data()
    {
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<Row>("plain"); // a_1..a_n, then the free term
        QTest::addColumn<Row>("ofM");   // b_1..b_n, then the free term's
        QTest::addColumn<int>("expected");
        const long double negZero = -0.0L;
        // clang-format off
        QTest::newRow("min: -1 + M beats 5") << true << Row{5, -1, 0} << Row{0, 1, 0} << 2;
        QTest::newRow("min: 9 - M never enters") << true << Row{1, 9, 0} << Row{0, -1, 0} << 1;
        QTest::newRow("min: equal M parts, the plain part decides") << true << Row{1, 3, 0} << Row{1, 1, 0} << 2;
        QTest::newRow("min: a tie goes to the lower column") << true << Row{2, 2, 0} << Row{1, 1, 0} << 1;
        QTest::newRow("min: the free term is not scanned") << true << Row{0, negZero, 5} << Row{0, 0, 1} << 0;
        QTest::newRow("max: 3 - M beats -5") << false << Row{-5, 3, 0} << Row{0, -1, 0} << 2;
        QTest::newRow("max: -9 + M never enters") << false << Row{-1, -9, 0} << Row{0, 1, 0} << 1;
        QTest::newRow("max: a tie goes to the lower column") << false << Row{-1, -1, 0} << Row{-2, -2, 0} << 1;
        QTest::newRow("max: zeros of both signs never enter") << false << Row{0, negZero, -4} << Row{0, 0, -1} << 0;
        // clang-format on
    }
    void mEnteringColumn()
    {
        QFETCH(bool, minimum);
        QFETCH(Row, plain);
        QFETCH(Row, ofM);
        QFETCH(int, expected);
        const std::int32_t n = std::int32_t(plain.size()) - 1;
        placeInWorkTable(n, {1}, {Row(plain.size(), 1), plain, ofM});
        auto &P = state::Problem;
        const solver::Tableau t(P.WorkTable, P.Basis, 1, n, 2);
        QCOMPARE(solver::mEnteringColumn(t, minimum ? solver::Direction::Minimum : solver::Direction::Maximum),
                 expected);
    }

    // The drive-out of an artificial basic at zero in equation 1: the first
    // of X1..Xn whose element is above a rounding residue by modulus, the
    // residue being 1e-9 of the largest magnitude in the equation rows (at
    // least 1e-9); none when every element is a residue.
    void driveOutColumn_data()
    {
        QTest::addColumn<Row>("equation"); // X1..Xn, then the free term
        QTest::addColumn<Row>("other");    // the second equation: the table's scale
        QTest::addColumn<int>("expected");
        const long double atTolerance = 1000 * 1e-9L;
        // clang-format off
        QTest::newRow("the first non-zero element") << Row{0, 0, 3, -2, 0} << Row{1, 1, 1, 1, 1} << 3;
        QTest::newRow("a negative element counts by its modulus") << Row{0, -0.5L, 1, 0, 0} << Row{1, 1, 1, 1, 1} << 2;
        QTest::newRow("a residue of the table's scale is skipped") << Row{5e-7L, 2e-6L, 0, 0, 0} << Row{1000, 1, 1, 1, 1} << 2;
        QTest::newRow("an element at the tolerance is a residue") << Row{atTolerance, 1, 0, 0, 0} << Row{1000, 1, 1, 1, 1} << 2;
        QTest::newRow("a negative residue is skipped") << Row{-5e-7L, 0, -2e-6L, 0, 0} << Row{1000, 1, 1, 1, 1} << 3;
        QTest::newRow("a small table's scale is 1") << Row{5e-10L, 2e-9L, 0, 0, 0} << Row{0.001L, 0, 0, 0, 0} << 2;
        QTest::newRow("every element a residue: redundant") << Row{1e-12L, -1e-12L, 0, 0, 0} << Row{1, 1, 1, 1, 1} << 0;
        QTest::newRow("the free term is no column to pivot on") << Row{0, 0, 0, 0, 7} << Row{1, 1, 1, 1, 1} << 0;
        // clang-format on
    }
    void driveOutColumn()
    {
        QFETCH(Row, equation);
        QFETCH(Row, other);
        QFETCH(int, expected);
        const std::int32_t n = std::int32_t(equation.size()) - 1;
        placeInWorkTable(n, {n, n - 1}, {equation, other, Row(equation.size(), 1)});
        const solver::Tableau t = solver::workTableau();
        QCOMPARE(solver::driveOutColumn(t, 1, n, solver::residueTolerance(t)), expected);
    }

    // The student's pivot in a table of two equations (column 1's smallest
    // ratio in row 1, column 2's in row 2): a column improves L for a maximum
    // only with an entry < 0, and in the M-method by its M part first.
    void choiceColumnRules_data()
    {
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<bool>("withM");
        QTest::addColumn<Row>("plain");
        QTest::addColumn<Row>("ofM");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("kind"); // ChoiceVerdict::Kind
        const int refused = int(solver::ChoiceVerdict::Kind::Refused);
        const int noted = int(solver::ChoiceVerdict::Kind::TakenWithNote);
        const int taken = int(solver::ChoiceVerdict::Kind::Taken);
        const long double negZero = -0.0L;
        // clang-format off
        QTest::newRow("max: a column at 0 does not improve") << false << false << Row{0, -1, 0, 0} << Row{} << 1 << 1 << refused;
        QTest::newRow("max: a column at -0 does not improve") << false << false << Row{negZero, -1, 0, 0} << Row{} << 1 << 1 << refused;
        QTest::newRow("max: a positive column does not improve") << false << false << Row{1, -1, 0, 0} << Row{} << 1 << 1 << refused;
        QTest::newRow("max: the negative column") << false << false << Row{0, -1, 0, 0} << Row{} << 2 << 2 << taken;
        QTest::newRow("M, min: -1 + M improves, the rule's") << true << true << Row{-1, 5, 0, 0} << Row{1, 0, 0, 0} << 1 << 1 << taken;
        QTest::newRow("M, min: 5 improves, off the rule beside -1 + M") << true << true << Row{-1, 5, 0, 0} << Row{1, 0, 0, 0} << 2 << 2 << noted;
        QTest::newRow("M, min: 9 - M does not improve") << true << true << Row{9, 1, 0, 0} << Row{-1, 0, 0, 0} << 1 << 1 << refused;
        QTest::newRow("M, max: 3 - M improves, the rule's") << false << true << Row{3, -1, 0, 0} << Row{-1, 0, 0, 0} << 1 << 1 << taken;
        QTest::newRow("M, max: -9 + M does not improve") << false << true << Row{-9, -1, 0, 0} << Row{1, 0, 0, 0} << 1 << 1 << refused;
        QTest::newRow("M, max: 0 + 0M does not improve") << false << true << Row{0, -1, 0, 0} << Row{0, 0, 0, 0} << 1 << 1 << refused;
        // clang-format on
    }
    void choiceColumnRules()
    {
        QFETCH(bool, minimum);
        QFETCH(bool, withM);
        QFETCH(Row, plain);
        QFETCH(Row, ofM);
        QFETCH(int, r);
        QFETCH(int, c);
        QFETCH(int, kind);
        Rows rows{{1, 1, 0, 4}, {1, 2, 1, 6}, plain};
        if (withM) rows.push_back(ofM);
        placeInWorkTable(3, {2, 3}, rows);
        auto &P = state::Problem;
        const solver::Tableau t(P.WorkTable, P.Basis, 2, 3, withM ? 2 : 1);
        const solver::ChoiceVerdict v =
            solver::checkChoice(t, minimum ? solver::Direction::Minimum : solver::Direction::Maximum,
                                withM ? solver::ObjectiveKind::WithM : solver::ObjectiveKind::Plain, r, c);
        QVERIFY2(int(v.kind) == kind, v.text.c_str());
    }
};

QTEST_APPLESS_MAIN(KernelsTest)
#include "test_kernels.moc"
