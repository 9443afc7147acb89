// Hostile numbers through the user's own path: problems typed key by key
// into the source grid's cells (the key filter lets through only digits, ",",
// "-" and backspace, so 1E4000 is a 1 and four thousand zeros), committed by
// leaving the cell, shown again by a refresh, and solved with Calculate: the
// ends of the extended range, denormals, negative zero, overflows in the
// canonical form and in the search, and the search's step counter at its
// 32-bit limit. Single hostile values typed into a cell are in the cell-entry
// table of test_window_cellentry.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "solver/Search.h"
#include "solver/StepLog.h"
#include "state/Errors.h"
#include "support/Metatypes.h"
#include "support/WindowTest.h"

using state::Extended;
using state::Problem;

namespace {

QString digits(const char *lead, int zeros, const char *tail = "")
{
    return QString::fromLatin1(lead) + QString(zeros, QLatin1Char('0')) + QString::fromLatin1(tail);
}

// A cell of a typed problem: grid column, grid row, keys.
struct Typed {
    int col;
    int row;
    QString keys;
};
using TypedCells = QList<Typed>;

struct Shown {
    QString text;
    ui::MsgKind kind;
    bool operator==(const Shown &o) const { return text == o.text && kind == o.kind; }
};
using ShownList = QList<Shown>;

char *toString(const Shown &s)
{
    const char *kinds[] = {"Error", "Warning", "Information"};
    return QTest::toString(QStringLiteral("%1: %2").arg(QLatin1String(kinds[int(s.kind)]), s.text));
}

QString systemError() { return drive::q(texts::systemError()); }
QString zeroPivot(int equation, int variable)
{
    return drive::q(texts::zeroPivot(std::to_string(equation), std::to_string(variable)));
}

} // namespace

Q_DECLARE_METATYPE(TypedCells)
Q_DECLARE_METATYPE(ShownList)

class TestHostileNumbers : public support::WindowTest {
    Q_OBJECT

    // The boxes shown so far, each with its kind.
    ShownList shown() const
    {
        ShownList list;
        for (qsizetype i = 0; i < rec.messages.size(); ++i)
            list << Shown{rec.messages[i], rec.kinds[i]};
        return list;
    }

    // Selects a cell that is not current yet, so that the first key opens its
    // editor over the old text; the text is committed when the next cell is
    // selected.
    void typeInto(int col, int row, const QString &keys)
    {
        if (src()->col() == col && src()->row() == row) drive::clickCell(src(), col == 1 ? 2 : 1, row);
        drive::clickCell(src(), col, row);
        drive::type(keys);
    }

    void commit() { drive::clickCell(src(), src()->col() == 1 ? 2 : 1, 1); }

    static bool allFinite()
    {
        for (const state::SimplexTable *t : {&Problem.SrcTable, &Problem.WorkTable})
            for (int r = 1; r <= state::SimplexTable::rows; ++r)
                for (int c = 1; c <= state::SimplexTable::cols; ++c)
                    if (!std::isfinite((*t)(r, c))) return false;
        return true;
    }

private slots:
    void cleanup()
    {
        const bool finite = allFinite();
        WindowTest::cleanup();
        QVERIFY(finite);
    }

    // ---- problems typed and solved -------------------------------------------

    void typedProblem_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<TypedCells>("cells");
        QTest::addColumn<TypedCells>("refreshed"); // cells after a refresh that follows the commits
        QTest::addColumn<QString>("error");        // the application's error box, if any
        QTest::addColumn<ShownList>("boxes");      // the run's own boxes
        QTest::addColumn<int>("beepCount");
        QTest::addColumn<QStringList>("step0"); // the step-0 block's value texts, row by row, if logged

        const QString overflow = ui::applicationTitle() + QStringLiteral("|Floating point overflow");
        const QString e4000 = digits("1", 4000);

        // 1E4000 is kept (it is in range); then 1 - 1E933 * 1E4000 while X1
        // is eliminated from equation 2 overflows.
        // clang-format off
        QTest::newRow("1E4000 kept; a product overflows in the canonical form") << 2 << 3 << TypedCells{{1, 1, "1"}, {2, 1, digits("1", 933)}, {1, 2, e4000}, {2, 2, "1"}} << TypedCells{{1, 2, "1E4000"}, {2, 1, "1E933"}} << overflow << ShownList{} << 0 << QStringList{};
        // 1E4900 is kept; the first pass's ratio 1E4900 / 1E-33 overflows.
        QTest::newRow("1E4900 kept; a ratio overflows in the search") << 1 << 3 << TypedCells{{1, 1, "1"}, {2, 1, digits("0,", 32, "1")}, {4, 1, digits("1", 4900)}, {2, 2, "1"}} << TypedCells{{4, 1, "1E4900"}, {2, 1, "1E-33"}} << QString() << ShownList{{systemError(), ui::MsgKind::Error}} << 0 << QStringList{"1", "1E-33", "0", "1E4900", "0", "1", "0", "0"};
        // 1E-4940 is kept and shown as 0. The objective row then shows
        // 0 0 | 0, but X2's entry is a positive denormal: it enters, and its
        // column has no positive entry.
        QTest::newRow("1E-4940 kept, shown as 0, still enters") << 1 << 2 << TypedCells{{1, 1, "1"}, {2, 2, digits("0.", 4939, "1")}} << TypedCells{{2, 2, "0"}} << QString() << ShownList{{drive::q(texts::unbounded(true, "0")), ui::MsgKind::Information}} << 0 << QStringList{"1", "0", "0", "0", "0", "0"};
        QTest::newRow("-0 as a pivot is zero") << 2 << 4 << TypedCells{{1, 1, "-0"}, {2, 2, "1"}} << TypedCells{{1, 1, "0"}} << QString() << ShownList{{zeroPivot(1, 1), ui::MsgKind::Error}} << 1 << QStringList{};
        QTest::newRow("-0 as a free term is no warning") << 1 << 2 << TypedCells{{1, 1, "1"}, {3, 1, "-0"}} << TypedCells{{3, 1, "0"}} << QString() << ShownList{{drive::q(texts::success(true, "0", "2", "0")), ui::MsgKind::Information}} << 0 << QStringList{"1", "0", "0", "0", "0", "0"};
        // clang-format on
    }
    void typedProblem()
    {
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(TypedCells, cells);
        QFETCH(TypedCells, refreshed);
        QFETCH(QString, error);
        QFETCH(ShownList, boxes);
        QFETCH(int, beepCount);
        QFETCH(QStringList, step0);

        const QString size = drive::setDimensions(f(), m, n);
        QVERIFY2(size.isEmpty(), qPrintable(size));
        for (const Typed &cell : cells)
            typeInto(cell.col, cell.row, cell.keys);
        commit();
        // Committed as typed, and written back by a refresh in the number format.
        for (const Typed &cell : cells)
            QCOMPARE(src()->cellText(cell.col, cell.row),
                     QString(cell.keys).replace(QLatin1Char('.'), QLatin1Char(',')));
        STEP(drive::refreshByM(f()));
        for (const Typed &cell : refreshed)
            QCOMPARE(src()->cellText(cell.col, cell.row), cell.keys);
        QVERIFY(allFinite());

        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);

        QCOMPARE(rec.errors, error.isEmpty() ? QStringList{} : QStringList{error});
        QCOMPARE(shown(), boxes);
        QCOMPARE(rec.beeps, beepCount);
        QVERIFY(allFinite());
        if (step0.isEmpty()) {
            // Refused before its lock: the window is as before the run.
            CHECK_STATE(f(), support::Phase::Start, true);
            QCOMPARE(Problem.ResultRow, 0);
        } else {
            CHECK_STATE(f(), support::Phase::AfterRun);
            QCOMPARE(Problem.Basis[1], 1); // the user's basis, written back
            ui::StringGrid *res = f().StGrid_Results;
            QCOMPARE(res->rowCount(), m + 3); // step 0 alone: no final block after an error
            QCOMPARE(res->cellText(0, 1), QStringLiteral("Крок 0:"));
            QStringList values;
            for (int r = 2; r <= m + 2; ++r)
                for (int c = 1; c <= n + 1; ++c)
                    values << res->cellText(c, r);
            QCOMPARE(values, step0);
        }

        // The program goes on: New (after a run), a correction, Calculate again.
        if (f().BitBtn_New->isEnabled()) QTest::mouseClick(f().BitBtn_New, Qt::LeftButton);
        CHECK_STATE(f(), support::Phase::Start);
        for (const Typed &cell : cells)
            typeInto(cell.col, cell.row, QStringLiteral("0"));
        typeInto(1, 1, QStringLiteral("1"));
        if (m > 1) typeInto(2, 2, QStringLiteral("1"));
        commit();
        rec.clear();
        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);
        QVERIFY(rec.errors.isEmpty());
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].startsWith(QStringLiteral("Успіх: на кроці 0 ")));
        CHECK_STATE(f(), support::Phase::AfterRun);
    }

    // ---- the step counter at its 32-bit limit ----------------------------------

    // The search's pass counter k is a 32-bit integer. The test hook starts
    // it near the limit on the worked example (m = 2, n = 4, an optimum after
    // two pivots, found in the third pass), with the window as the host.
    void stepCounterAtItsLimit_data()
    {
        QTest::addColumn<int>("stepsDone");
        QTest::addColumn<bool>("overflows");
        // clang-format off
        QTest::newRow("the optimum found in the pass k = 2147483647") << std::numeric_limits<std::int32_t>::max() - 3 << false;
        QTest::newRow("one more pass: Integer overflow") << std::numeric_limits<std::int32_t>::max() - 2 << true;
        // clang-format on
    }
    void stepCounterAtItsLimit()
    {
        QFETCH(int, stepsDone);
        QFETCH(bool, overflows);

        const problems::Rows &step0 = problems::MinimumExample.rows;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 5; ++c)
                Problem.WorkTable(r, c) = step0[std::size_t(r - 1)][std::size_t(c - 1)];
        Problem.Basis[1] = 3;
        Problem.Basis[2] = 4;
        Problem.ResultRow = 0;
        // A bound that a count near 2^31 stays below, as C(101, 50) would.
        Problem.StepLimit = 1e30L;
        solver::ShowStep(f(), 0);
        f().lockControls();

        QString raised;
        try {
            solver::search(f(), solver::Direction::Minimum, stepsDone);
        } catch (const state::Error &e) {
            raised = QString::fromUtf8(e.what());
        }
        f().unlockControls();

        // Two pivots either way: X2 into equation 2, X1 into equation 1.
        QCOMPARE(Problem.Basis[1], 1);
        QCOMPARE(Problem.Basis[2], 2);
        QCOMPARE(Problem.WorkTable(3, 5), Extended(-8));
        ui::StringGrid *res = f().StGrid_Results;
        if (overflows) {
            QCOMPARE(raised, QStringLiteral("Integer overflow"));
            QVERIFY(rec.messages.isEmpty());
            QCOMPARE(res->rowCount(), 5); // nothing logged after step 0
        } else {
            QVERIFY(raised.isEmpty());
            const ShownList expected{
                {drive::q(texts::success(true, "2147483646", "1E30", "-8")), ui::MsgKind::Information}};
            QCOMPARE(shown(), expected);
            QCOMPARE(res->rowCount(), 10);
            QCOMPARE(res->cellText(0, 6), QStringLiteral("Крок 2147483646:"));
            QCOMPARE(res->cellText(5, 9), QStringLiteral("-8"));
        }
    }
};

QTEST_MAIN(TestHostileNumbers)
#include "test_hostile_numbers.moc"
