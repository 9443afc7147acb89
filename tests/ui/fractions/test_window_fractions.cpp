// «Звичайні дроби» through the window: F8 and the menu item over logs typed
// and solved with real keys, the fractions a hand calculation gives, the
// decimal log back exactly when switched off, marks with their tooltips, the
// divergence row of a tie that rounding broke, the bounds' notes, and the
// view across runs, New and a search in progress; and the same over the log
// of a teaching run («Усі кроки», «Покроково»), its pivot marks kept.
#include <QtTest>

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QToolTip>
#include <atomic>
#include <memory>
#include <mutex>
#include <numeric>

#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "support/WindowTest.h"
#include "ui/fractions/FractionView.h"

using drive::Problem;

namespace {

// The solve run's worked example (halves after the canonical form).
const QStringList HalvesBasis = {"X1", "X2"};
const QList<QStringList> Halves = {{"1", "1", "1", "0", "4"}, {"1", "-1", "0", "1", "2"}, {"-1", "-2", "0", "0", "0"}};
const QStringList HalvesDecimal = {"Крок 0:|||||",    "X1|1|0|0,5|0,5|3", "X2|0|1|0,5|-0,5|1", "L(x)|0|0|1,5|-0,5|5",
                                   "|||||",           "Крок 2:|||||",     "X4|1|-1|0|1|2",     "X3|1|1|1|0|4",
                                   "L(x)|-1|-2|0|0|0"};
const QStringList HalvesFractions = {"Крок 0:|||||",    "X1|1|0|1/2|1/2|3", "X2|0|1|1/2|-1/2|1", "L(x)|0|0|3/2|-1/2|5",
                                     "|||||",           "Крок 2:|||||",     "X4|1|-1|0|1|2",     "X3|1|1|1|0|4",
                                     "L(x)|-1|-2|0|0|0"};

// Typed tenths: 0,1 is 1/10. By hand: x1 = 40/19, x2 = 50/19, L = -90/19.
const QStringList TenthsBasis = {"X3", "X4"};
const QList<QStringList> Tenths = {
    {"0,1", "0,3", "1", "0", "1"}, {"0,7", "0,2", "0", "1", "2"}, {"1", "1", "0", "0", "0"}};
const QStringList TenthsFractions = {"Крок 0:|||||",
                                     "X3|1/10|3/10|1|0|1",
                                     "X4|7/10|1/5|0|1|2",
                                     "L(x)|1|1|0|0|0",
                                     "|||||",
                                     "Крок 2:|||||",
                                     "X2|0|1|70/19|-10/19|50/19",
                                     "X1|1|0|-20/19|30/19|40/19",
                                     "L(x)|0|0|-50/19|-20/19|-90/19"};

// Beale's cycling example for the minimum among n variables: X8..Xn are
// zero columns, so the search cycles until it passes the bound C(n, 3).
problems::Problem bealeAmong(int n)
{
    problems::Problem p = problems::Beale;
    for (problems::Row &row : p.rows)
        row.insert(row.end() - 1, std::size_t(n - p.n), state::Extended(0));
    p.n = n;
    return p;
}

// A fraction in lowest terms on 64 bits: enough for the small tables worked
// here, apart from the code under test.
struct Q {
    long long p = 0, q = 1;
    Q(long long num = 0, long long den = 1)
    {
        const long long g = std::gcd(num, den);
        p = (den < 0 ? -num : num) / g;
        q = (den < 0 ? -den : den) / g;
    }
    Q operator-(const Q &o) const { return Q(p * o.q - o.p * q, q * o.q); }
    Q operator*(const Q &o) const { return Q(p * o.p, q * o.q); }
    Q operator/(const Q &o) const { return Q(p * o.q, q * o.p); }
    bool operator<(const Q &o) const { return p * o.q < o.p * q; }
    int sign() const { return p > 0 ? 1 : p < 0 ? -1 : 0; }
    QString text() const { return q == 1 ? QString::number(p) : QStringLiteral("%1/%2").arg(p).arg(q); }
};

// A typed decimal ("-0,25") as it stands.
Q typed(const QString &t)
{
    const QStringList parts = t.split(QLatin1Char(','));
    long long den = 1;
    for (int i = 0; i < parts.value(1).size(); ++i)
        den *= 10;
    const bool negative = t.startsWith(QLatin1Char('-'));
    const long long whole = parts[0].toLongLong() * (negative ? -1 : 1);
    return Q((whole * den + parts.value(1).toLongLong()) * (negative ? -1 : 1), den);
}

// One table of a run worked by hand: its basis, its rows 1..m+1 by columns
// 1..n+1, and the pivot (row, column) of the pass after it (0: none).
struct HandTable {
    QList<int> basis;
    QList<QList<Q>> a;
    int pivotRow = 0, pivotCol = 0;
};

// Every table of the simplex method on the typed problem: the canonical
// form for the basis, then Dantzig's rule (the objective entry largest in
// size with the sign that improves; ties to the lowest column) and the least
// ratio (ties to the lowest row), to the optimum.
QList<HandTable> handRun(const QStringList &basis, const QList<QStringList> &rows, bool minimum)
{
    HandTable t;
    for (const QString &b : basis)
        t.basis << b.mid(1).toInt();
    for (const QStringList &row : rows) {
        QList<Q> line;
        for (const QString &cell : row)
            line << typed(cell);
        t.a << line;
    }
    const int m = int(basis.size()), n = int(rows[0].size()) - 1;
    auto eliminate = [&](int r, int k) {
        const Q pivot = t.a[r - 1][k - 1];
        for (Q &x : t.a[r - 1])
            x = x / pivot;
        for (int i = 1; i <= m + 1; ++i) {
            if (i == r) continue;
            const Q f = t.a[i - 1][k - 1];
            for (int j = 1; j <= n + 1; ++j)
                t.a[i - 1][j - 1] = t.a[i - 1][j - 1] - f * t.a[r - 1][j - 1];
        }
    };
    for (int i = 1; i <= m; ++i)
        eliminate(i, t.basis[i - 1]);
    QList<HandTable> run;
    for (;;) {
        int c = 0;
        for (int j = 1; j <= n; ++j) {
            const Q &x = t.a[m][j - 1];
            if (x.sign() == (minimum ? 1 : -1) && (c == 0 || (minimum ? t.a[m][c - 1] < x : x < t.a[m][c - 1]))) c = j;
        }
        int r = 0;
        for (int i = 1; c && i <= m; ++i) {
            if (t.a[i - 1][c - 1].sign() <= 0) continue;
            if (r == 0 || t.a[i - 1][n] / t.a[i - 1][c - 1] < t.a[r - 1][n] / t.a[r - 1][c - 1]) r = i;
        }
        t.pivotRow = r;
        t.pivotCol = c;
        run << t;
        if (r == 0) return run;
        eliminate(r, c);
        t.basis[r - 1] = c;
    }
}

// The log of every step of a hand run, as the grid shows it in fractions.
QStringList handLog(const QList<HandTable> &run)
{
    QStringList rows;
    const int m = int(run[0].basis.size()), n = int(run[0].a[0].size()) - 1;
    const QString empty(n + 1, QLatin1Char('|'));
    for (int k = 0; k < run.size(); ++k) {
        if (k > 0) rows << empty;
        rows << QStringLiteral("Крок %1:").arg(k) + empty;
        for (int i = 1; i <= m + 1; ++i) {
            QStringList cells{i <= m ? QStringLiteral("X%1").arg(run[k].basis[i - 1]) : QStringLiteral("L(x)")};
            for (const Q &x : run[k].a[i - 1])
                cells << x.text();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    return rows;
}

// What the screen reader hears of a value cell of a hand table: its text,
// and its place to the pivot of the pass after it.
QString heardOf(const HandTable &t, int tableRow, int col)
{
    const QString text = t.a[tableRow - 1][col - 1].text();
    const bool inCol = t.pivotCol != 0 && col == t.pivotCol;
    const bool inRow = t.pivotRow != 0 && tableRow == t.pivotRow;
    if (inCol && inRow) return text + QStringLiteral(", ведучий елемент");
    if (inCol) return text + QStringLiteral(", ведучий стовпець");
    if (inRow) return text + QStringLiteral(", ведучий рядок");
    return text;
}

// Hilbert's 8 by 8 matrix times 360 360 (whole numbers), the identity beside
// it, and free terms that make the canonical form's b all ones: the inverse
// is ill-conditioned enough for 80 bits to drift off the exact fractions.
constexpr int HilbertSize = 8;
constexpr long long HilbertScale = 360360; // lcm(1..15)

QList<QStringList> hilbertRows()
{
    QList<QStringList> rows;
    for (int i = 1; i <= HilbertSize; ++i) {
        QStringList row;
        long long b = 0;
        for (int j = 1; j <= HilbertSize; ++j) {
            row << QString::number(HilbertScale / (i + j - 1));
            b += HilbertScale / (i + j - 1);
        }
        for (int j = 1; j <= HilbertSize; ++j)
            row << (i == j ? QStringLiteral("1") : QStringLiteral("0"));
        rows << (row << QString::number(b));
    }
    QStringList objective(2 * HilbertSize + 1, QStringLiteral("0"));
    objective[HilbertSize] = QStringLiteral("1"); // X9 enters first
    return rows << objective;
}

long long binomial(int n, int k)
{
    long long c = 1;
    for (int i = 1; i <= k; ++i)
        c = c * (n - k + i) / i;
    return c;
}

// The inverse Hilbert matrix's entry (i, j) in closed form, over the scale.
Q inverseHilbert(int i, int j)
{
    const int n = HilbertSize;
    const long long c = binomial(i + j - 2, i - 1);
    const long long v = (i + j - 1) * binomial(n + i - 1, n - j) * binomial(n + j - 1, n - i) * c * c;
    return Q((i + j) % 2 ? -v : v, HilbertScale);
}

} // namespace

class TestWindowFractions : public support::WindowTest {
    Q_OBJECT

    ui::FractionView *view() { return f().findChild<ui::FractionView *>(); }

    // A replay held after its first unit of work waits at this door, closed
    // while `replayHeld` owns it.
    std::mutex replayDoor;
    std::unique_lock<std::mutex> replayHeld;
    // The thread of the replay that last came to the door.
    std::atomic<QThread *> replayThread{nullptr};

    // F8 on a long log, the replay held at its start: its progress row comes
    // at `row`, under the log, and stays while the test looks at the window.
    void f8HeldAtProgress(int row)
    {
        view()->setProgressDelay(0);
        replayHeld = std::unique_lock<std::mutex>(replayDoor);
        replayThread = nullptr;
        view()->setReplayPace([this] {
            replayThread = QThread::currentThread();
            const std::lock_guard<std::mutex> through(replayDoor);
        });
        pressF8(false);
        QVERIFY(view()->replaying());
        QTRY_VERIFY_WITH_TIMEOUT(drive::text(res(), 0, row).startsWith(QStringLiteral("Звичайні дроби: обчислення, ")),
                                 20000);
    }
    void releaseReplays()
    {
        if (replayHeld.owns_lock()) replayHeld.unlock();
    }
    QAction *item() { return drive::menuItem(f().PopupMenu1, "Action_Fractions"); }

    void calculate(bool minimum = true)
    {
        drive::click(minimum ? static_cast<QWidget *>(f().RadioButton_Min) : f().RadioButton_Max);
        drive::click(f().BitBtn_Count);
    }

    // F8 with the results grid focused; waits for the replay when it is switched on.
    void pressF8(bool waitForFractions)
    {
        drive::clickCell(res(), 0, 1);
        QSignalSpy shown(view(), &ui::FractionView::shown);
        drive::key(Qt::Key_F8);
        if (waitForFractions) QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
    }

    // The item of the results grid's menu, by mouse.
    void clickMenuItem(bool waitForFractions)
    {
        drive::clickCell(res(), 1, 1);
        QSignalSpy shown(view(), &ui::FractionView::shown);
        menuItem("Action_Fractions");
        if (waitForFractions) QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
    }

    QPoint cellCentre(int col, int row) { return res()->cellRect(col, row).center(); }

    QString tooltipAt(int col, int row)
    {
        QToolTip::hideText(); // fades out: wait until it has gone
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000)) return QStringLiteral("(stuck)");
        const QPoint at = cellCentre(col, row);
        QHelpEvent help(QEvent::ToolTip, at, res()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(res()->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    // A menu item of the results grid (its own menu), by mouse.
    void menuItem(const char *name)
    {
        QMenu *menu = drive::contextMenu(res(), 1, 1);
        QCOMPARE(menu, f().PopupMenu1);
        CHOOSE(menu, name);
        ACTIVATE(&f());
    }

    // The value cells of every block, as the screen reader hears them.
    QStringList heardLog()
    {
        QStringList out;
        const int n = Problem.VariableCount;
        for (int r = 1; r < res()->rowCount(); ++r)
            for (int c = 1; c <= n + 1; ++c)
                out << res()->model()->index(r - 1, c).data(Qt::AccessibleTextRole).toString();
        return out;
    }

    // The same, as a hand run gives it in fractions: blocks of m + 2 rows
    // with a blank row after each, the header's cells empty.
    QStringList heardHandLog(const QList<HandTable> &run)
    {
        QStringList out;
        const int m = int(run[0].basis.size()), n = int(run[0].a[0].size()) - 1;
        for (int k = 0; k < run.size(); ++k) {
            if (k > 0)
                for (int c = 1; c <= n + 1; ++c)
                    out << QString();
            for (int c = 1; c <= n + 1; ++c)
                out << QString();
            for (int i = 1; i <= m + 1; ++i)
                for (int c = 1; c <= n + 1; ++c)
                    out << heardOf(run[k], i, c);
        }
        return out;
    }

    // The row of the log that starts with `label` in block `block` (0-based).
    int logRow(const QString &label, int block = 0)
    {
        for (int r = 1; r < res()->rowCount(); ++r)
            if (drive::text(res(), 0, r) == label && block-- == 0) return r;
        return -1;
    }

private slots:
    // A held replay goes on (and ends) before its window closes.
    void cleanup()
    {
        releaseReplays();
        WindowTest::cleanup();
    }

    void offAtStart()
    {
        QVERIFY(item());
        QVERIFY(item()->isCheckable());
        QVERIFY(!item()->isChecked());
        QCOMPARE(item()->shortcut(), QKeySequence(Qt::Key_F8));
        QVERIFY(!view()->showing());
    }

    // The worked examples, switched on by F8 and by the menu: the fractions of
    // a hand calculation in every logged block; off, the decimal log exactly.
    void workedExamples_data()
    {
        QTest::addColumn<QStringList>("basis");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QStringList>("fractions");
        // clang-format off
        QTest::newRow("halves, F8") << HalvesBasis << Halves << false << HalvesFractions;
        QTest::newRow("halves, menu") << HalvesBasis << Halves << true << HalvesFractions;
        QTest::newRow("typed tenths, F8") << TenthsBasis << Tenths << false << TenthsFractions;
        QTest::newRow("minimum example, menu") << drive::typedBasis(problems::MinimumExample) << drive::typedRows(problems::MinimumExample) << true << drive::minimumExampleLog();
        // clang-format on
    }
    void workedExamples()
    {
        QFETCH(QStringList, basis);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, byMenu);
        QFETCH(QStringList, fractions);
        TYPE_PROBLEM(f(), 2, 4, basis, rows);
        calculate();
        QCOMPARE(rec.messages.size(), 1);
        const QStringList decimal = drive::gridRows(res());
        if (basis == HalvesBasis) QCOMPARE(decimal, HalvesDecimal);
        QList<int> widths;
        for (int c = 0; c < res()->colCount(); ++c)
            widths << res()->colWidth(c);

        byMenu ? clickMenuItem(true) : pressF8(true);
        QVERIFY(item()->isChecked());
        QVERIFY(view()->showing());
        QCOMPARE(drive::gridRows(res()), fractions);
        for (int r = 1; r < res()->rowCount(); ++r)
            for (int c = 1; c < res()->colCount(); ++c)
                QCOMPARE(view()->markAt(c, r), QString());

        byMenu ? clickMenuItem(false) : pressF8(false);
        QVERIFY(!item()->isChecked());
        QVERIFY(!view()->showing());
        QCOMPARE(drive::gridRows(res()), decimal);
        for (int c = 0; c < res()->colCount(); ++c)
            QCOMPARE(res()->colWidth(c), widths.value(c));
        QCOMPARE(Problem.ResultRow, 9);
    }

    // On before Calculate: the log of each run comes in fractions once the
    // run has ended, never while its search runs; New empties it as always.
    void acrossRuns()
    {
        TYPE_PROBLEM(f(), 2, 4, TenthsBasis, Tenths);
        pressF8(false); // nothing logged yet: nothing to replay
        QVERIFY(item()->isChecked());
        QCOMPARE(res()->rowCount(), 2);

        bool decimalDuringSearch = false;
        drive::inSearch(
            [&] { decimalDuringSearch = drive::text(res(), 1, 2) == QStringLiteral("0,1") && !view()->replaying(); });
        QSignalSpy shown(view(), &ui::FractionView::shown);
        calculate();
        QVERIFY(decimalDuringSearch);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        QCOMPARE(drive::gridRows(res()), TenthsFractions);

        // Calculate again without New: the same log, again in fractions.
        calculate();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 2, 60000);
        QCOMPARE(drive::gridRows(res()), TenthsFractions);
        QCOMPARE(rec.messages.size(), 2);

        drive::click(f().BitBtn_New);
        QCOMPARE(res()->rowCount(), 2);
        QCOMPARE(drive::text(res(), 1, 1), QString());
        QVERIFY(!view()->showing());
        QVERIFY(item()->isChecked());
    }

    // A residue that exact arithmetic sees as 0: its cell is marked, the
    // tooltip gives both values, and the maximum's pivot on it is reported.
    void marksAndTooltips()
    {
        TYPE_PROBLEM(f(), 1, 3, {"X1"}, {{"0,1", "0,3", "-1", "1"}, {"0,3", "0,9", "0", "0"}});
        calculate(false);
        pressF8(true);
        const int l = logRow(QStringLiteral("L(x)"));
        QCOMPARE(drive::text(res(), 2, l), QStringLiteral("0"));
        const QString tip = view()->markAt(2, l);
        QVERIFY(tip.startsWith(QStringLiteral("80-бітне значення: -5,42101086242752217")));
        QVERIFY(tip.endsWith(QStringLiteral("\nТочне значення: 0")));
        QCOMPARE(tooltipAt(2, l), tip);
        QCOMPARE(tooltipAt(1, l), QString()); // exact in both: no mark
        QCOMPARE(view()->markAt(1, l), QString());

        // Drawn: the marked cell's corner is red, an unmarked one's is not.
        const QImage shot = res()->viewport()->grab().toImage();
        const QRect marked = res()->cellRect(2, l);
        const QRect plain = res()->cellRect(1, l);
        QCOMPARE(QColor(shot.pixel(marked.topRight() + QPoint(-2, 1))), QColor(200, 0, 0));
        QVERIFY(QColor(shot.pixel(plain.topRight() + QPoint(-2, 1))) != QColor(200, 0, 0));

        const QString divergence = QStringLiteral(
            "Розбіжність на кроці 0: у точних дробах — оптимум; у 80-бітних числах — вхідна X2, вихідна X1");
        QVERIFY2(logRow(divergence) > logRow(QStringLiteral("L(x)"), 1),
                 qPrintable(drive::gridRows(res()).join(QLatin1Char('\n'))));
        pressF8(false);
        // In decimals the residue is wider than its cell: it ends in «…»,
        // and its tooltip is its whole text, with no mark's.
        QCOMPARE(tooltipAt(2, l), QStringLiteral("-5,42101086242752E-20"));
        QCOMPARE(view()->markAt(2, l), QString());
    }

    // Rows (0,9 | 0,1) and (90 | 10) tie exactly at 1/9; rounding makes the
    // search take row 2: the row after the final block says so.
    void tieBrokenByRounding()
    {
        TYPE_PROBLEM(f(), 2, 3, {"X2", "X3"}, {{"0,9", "1", "0", "0,1"}, {"90", "0", "1", "10"}, {"1", "0", "0", "0"}});
        calculate();
        const int decimalRows = res()->rowCount();
        const QStringList decimal = drive::gridRows(res());
        pressF8(true);
        QCOMPARE(res()->rowCount(), decimalRows + 2);
        QCOMPARE(drive::text(res(), 0, decimalRows), QString());
        QCOMPARE(drive::text(res(), 0, decimalRows + 1),
                 QStringLiteral("Розбіжність на кроці 0: у точних дробах — вхідна X1, вихідна X2; у 80-бітних "
                                "числах — вхідна X1, вихідна X3 (точну рівність розірвало округлення)"));
        QCOMPARE(res()->columnSpan(decimalRows, 0), res()->colCount());         // the whole width, under the titles
        QVERIFY(res()->rowHeight(decimalRows) > 2 * res()->defaultRowHeight()); // in lines: the text is whole
        QCOMPARE(drive::text(res(), 4, logRow(QStringLiteral("L(x)"), 1)), QStringLiteral("-1/9"));
        pressF8(false);
        QCOMPARE(drive::gridRows(res()), decimal);
        QCOMPARE(res()->columnSpan(decimalRows, 0), 1);
    }

    // A long replay (Beale's cycle among 40 variables, about 9 880 passes) shows
    // its progress under the log while the window goes on; F8 cancels it and
    // the decimal log is back exactly.
    void longReplay()
    {
        TYPE_PROBLEM(f(), bealeAmong(40));
        calculate();
        const QStringList decimal = drive::gridRows(res());

        QSignalSpy shown(view(), &ui::FractionView::shown);
        const int progressRow = decimal.size() + 2;
        f8HeldAtProgress(progressRow);
        if (QTest::currentTestFailed()) return;
        // Units: the three equations of the canonical form and every pass (about
        // 9 880: C(40, 3) carries the rounding of its 80-bit product).
        const QString units = QStringLiteral(" з %1 (F8 — скасувати)").arg(3 + solver::Passes.passCount());
        QVERIFY(solver::Passes.passCount() > 9000);
        QVERIFY2(drive::text(res(), 0, progressRow).endsWith(units), qPrintable(drive::text(res(), 0, progressRow)));
        QCOMPARE(drive::text(res(), 1, 2), QStringLiteral("1")); // the decimal log meanwhile
        drive::clickCell(res(), 2, 3);                           // the window answers
        QCOMPARE(res()->col(), 2);
        drive::key(Qt::Key_F8);
        QVERIFY(!item()->isChecked());
        QVERIFY(!view()->replaying());
        QCOMPARE(drive::gridRows(res()), decimal);
        // The cancelled replay, held at the door, ends once let through: the
        // window takes no result of it and deletes its thread.
        QTRY_VERIFY(replayThread.load());
        const QPointer<QThread> worker(replayThread.load());
        releaseReplays();
        QTRY_VERIFY_WITH_TIMEOUT(worker.isNull(), 20000);
        QCOMPARE(shown.count(), 0);
        QCOMPARE(drive::gridRows(res()), decimal);

        // Left to run, it ends in fractions: 1/4 where the log shows 0,25.
        pressF8(true);
        QCOMPARE(drive::text(res(), 4, 2), QStringLiteral("1/4"));
        QCOMPARE(res()->rowCount(), decimal.size() + 1);
    }

    // Bounds: a search of more than 10 000 pivots is not replayed; a fraction
    // longer than 200 digits stops the fractions; each says so under the log.
    void boundsNotes_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<QStringList>("basis");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("note");
        // Beale's cycle among 41 variables: C(41, 3) = 10 660, passed after pivot 10 661.
        const problems::Problem beale = bealeAmong(41);
        // clang-format off
        QTest::newRow("10 661 pivots") << 3 << 41 << drive::typedBasis(beale) << drive::typedRows(beale) << QStringLiteral("Звичайні дроби не показано: пошук зробив понад 10000 кроків, а " "точне відтворення обмежене 10000 кроками");
        // 1E-101 pivots: the objective's X2 becomes (7 - 21E200) / 1E101 exactly.
        const QString tiny = QStringLiteral("0,") + QString(100, QLatin1Char('0')) + QStringLiteral("1");
        const QString tiny7 = QStringLiteral("0,") + QString(100, QLatin1Char('0')) + QStringLiteral("7");
        QTest::newRow("a fraction of 304 digits") << 1 << 2 << QStringList{"X1"} << QList<QStringList>{{tiny, "0,7", "0,3"}, {"0,3", tiny7, "0"}} << QStringLiteral("Звичайні дроби не показано: на кроці 0 кількість цифр " "дробу — 304, більше за межу 200");
        // clang-format on
    }
    void boundsNotes()
    {
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(QStringList, basis);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, note);
        TYPE_PROBLEM(f(), m, n, basis, rows);
        calculate();
        const QStringList decimal = drive::gridRows(res());
        pressF8(true);
        QStringList expected = decimal;
        expected << QString(n + 1, QLatin1Char('|')) << note + QString(n + 1, QLatin1Char('|'));
        QCOMPARE(drive::gridRows(res()), expected);
        pressF8(false);
        QCOMPARE(drive::gridRows(res()), decimal);
    }

    // ---- over the log of a teaching run ----

    // Every block of «Усі кроки», and of «Покроково» stepped to the end with
    // Крок, in the fractions of a hand run, with the pivot marks of the pass
    // after each; off, the decimal log and its marks exactly as before.
    void teachingWorkedExamples_data()
    {
        QTest::addColumn<QStringList>("basis");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<QString>("how");
        // max 5x1 + 4x2 under three constraints: thirds and fifths on the way.
        const QList<QStringList> threeRows = {{"3", "2", "1", "0", "0", "18"},
                                              {"1", "3", "0", "1", "0", "12"},
                                              {"2", "1", "0", "0", "1", "11"},
                                              {"-5", "-4", "0", "0", "0", "0"}};
        // clang-format off
        QTest::newRow("halves, Усі кроки") << HalvesBasis << Halves << true << "all";
        QTest::newRow("typed tenths, Усі кроки") << TenthsBasis << Tenths << true << "all";
        QTest::newRow("maximum of three rows, Усі кроки") << QStringList{"X3", "X4", "X5"} << threeRows << false << "all";
        QTest::newRow("Покроково, F8 after the run") << drive::typedBasis(problems::MinimumExample) << drive::typedRows(problems::MinimumExample) << true << "stepwise";
        QTest::newRow("Покроково, F8 while it waits") << TenthsBasis << Tenths << true << "stepwise, F8 paused";
        QTest::newRow("Покроково, maximum, F8 while it waits") << QStringList{"X3", "X4", "X5"} << threeRows << false << "stepwise, F8 paused";
        // clang-format on
    }
    void teachingWorkedExamples()
    {
        QFETCH(QStringList, basis);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, minimum);
        QFETCH(QString, how);
        const int m = int(basis.size()), n = int(rows[0].size()) - 1;
        TYPE_PROBLEM(f(), m, n, basis, rows);
        const QList<HandTable> run = handRun(basis, rows, minimum);
        QVERIFY(run.size() >= 2);
        const bool stepwise = how.startsWith(QLatin1String("stepwise"));
        const bool f8Paused = how.endsWith(QLatin1String("F8 paused"));
        drive::key(Qt::Key_F9, stepwise ? Qt::NoModifier : Qt::ShiftModifier);

        // At each wait of a stepped run: what the grid shows, then Крок.
        QStringList decimal;
        f().insteadOfWait = [&] {
            if (f8Paused && f().waits == 2) drive::key(Qt::Key_F8);
            if (!view()->showing()) decimal = drive::gridRows(res());
            drive::key(Qt::Key_F10);
            return true;
        };
        calculate(minimum);
        f().insteadOfWait = nullptr;
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(f().waits, stepwise ? qint64(run.size()) : 0); // one Крок a pass, the last finding the optimum
        if (f8Paused) {
            QVERIFY(item()->isChecked());
            QTRY_VERIFY_WITH_TIMEOUT(view()->showing() && !view()->replaying(), 60000);
            QCOMPARE(drive::gridRows(res()).size(), decimal.size()); // nothing after the last block
            pressF8(false);
        } else {
            decimal = drive::gridRows(res());
        }
        QVERIFY(res()->rowSource());
        QCOMPARE(decimal.size(), handLog(run).size());
        QCOMPARE(drive::gridRows(res()), decimal);
        const QStringList heardDecimal = heardLog();
        QList<int> widths;
        for (int c = 0; c < res()->colCount(); ++c)
            widths << res()->colWidth(c);

        pressF8(true);
        QVERIFY(view()->showing());
        QCOMPARE(drive::gridRows(res()), handLog(run));
        QCOMPARE(heardLog(), heardHandLog(run));
        for (int k = 0; k < run.size(); ++k) {
            const int header = 1 + k * (m + 3);
            for (int i = 1; i <= m + 1; ++i)
                for (int c = 1; c <= n + 1; ++c) {
                    QCOMPARE(view()->markAt(c, header + i), QString());
                    const bool pivotLine = c == run[k].pivotCol || (run[k].pivotCol != 0 && i == run[k].pivotRow);
                    QCOMPARE(res()->model()->index(header + i - 1, c).data(Qt::BackgroundRole).isValid(), pivotLine);
                }
        }
        // A pivot element's own tooltip, with fractions too.
        const int pivotRow = 1 + run[0].pivotRow;
        QCOMPARE(tooltipAt(run[0].pivotCol, pivotRow), heardOf(run[0], run[0].pivotRow, run[0].pivotCol));

        pressF8(false);
        QVERIFY(!view()->showing());
        QCOMPARE(drive::gridRows(res()), decimal);
        QCOMPARE(heardLog(), heardDecimal);
        for (int c = 0; c < res()->colCount(); ++c)
            QCOMPARE(res()->colWidth(c), widths.value(c));
    }

    // F8 on while a stepped or a student's run waits: at every wait the
    // decimal log first (the newest block just logged), then the log so far
    // in the fractions of a hand run, the newest block too, without
    // blocking the window; at the end the whole log in fractions.
    void fractionsWhileRunWaits_data()
    {
        QTest::addColumn<QStringList>("basis");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("minimum");
        QTest::addColumn<bool>("student"); // the student chooses the rule's pivots by click and Enter
        QTest::addColumn<int>("f8At");     // the wait at which F8 is pressed; 0: before the run
        const QList<QStringList> threeRows = {{"3", "2", "1", "0", "0", "18"},
                                              {"1", "3", "0", "1", "0", "12"},
                                              {"2", "1", "0", "0", "1", "11"},
                                              {"-5", "-4", "0", "0", "0", "0"}};
        // clang-format off
        QTest::newRow("Покроково, F8 before the run") << TenthsBasis << Tenths << true << false << 0;
        QTest::newRow("Покроково, maximum, F8 at the second wait") << QStringList{"X3", "X4", "X5"} << threeRows << false << false << 2;
        QTest::newRow("the student chooses, F8 before the run") << TenthsBasis << Tenths << true << true << 0;
        QTest::newRow("the student chooses, maximum, F8 at the second wait") << QStringList{"X3", "X4", "X5"} << threeRows << false << true << 2;
        // clang-format on
    }
    void fractionsWhileRunWaits()
    {
        QFETCH(QStringList, basis);
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, minimum);
        QFETCH(bool, student);
        QFETCH(int, f8At);
        const int m = int(basis.size());
        TYPE_PROBLEM(f(), m, int(rows[0].size()) - 1, basis, rows);
        const QList<HandTable> run = handRun(basis, rows, minimum);
        QVERIFY(run.size() >= 3);
        drive::key(Qt::Key_F9, student ? Qt::ControlModifier : Qt::NoModifier);
        if (f8At == 0) pressF8(false);

        QStringList failures;
        auto expect = [&](bool ok, const QString &what) {
            if (!ok) failures << QStringLiteral("wait %1: %2").arg(f().waits).arg(what);
        };
        f().insteadOfWait = [&] {
            const int k = int(f().waits) - 1; // the block the run waits at
            if (k >= run.size()) return false;
            expect(drive::gridRows(res()).size() == handLog(run.mid(0, k + 1)).size(), QStringLiteral("blocks logged"));
            expect(!view()->showing(), QStringLiteral("the last wait's fractions over a changed log"));
            if (k + 1 == f8At) {
                drive::clickCell(res(), 0, 1);
                drive::key(Qt::Key_F8);
            }
            if (k + 1 >= f8At) {
                expect(view()->replaying() || view()->showing(), QStringLiteral("no replay started"));
                expect(QTest::qWaitFor([&] { return view()->showing(); }, 60000), QStringLiteral("no fractions"));
                expect(drive::gridRows(res()) == handLog(run.mid(0, k + 1)),
                       drive::gridRows(res()).join(QLatin1Char('\n')));
            }
            if (student && run[k].pivotRow != 0) {
                drive::clickCell(res(), run[k].pivotCol, 1 + k * (m + 3) + run[k].pivotRow);
                drive::key(Qt::Key_Return);
            } else {
                drive::key(Qt::Key_F10);
            }
            return true;
        };
        QSignalSpy shown(view(), &ui::FractionView::shown);
        calculate(minimum);
        f().insteadOfWait = nullptr;
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
        QCOMPARE(rec.messages.size(), 1);
        // One wait a table; the student's run ends at the optimum's table by itself.
        const int waits = int(run.size()) - (student ? 1 : 0);
        QCOMPARE(f().waits, qint64(waits));
        // Fractions at each wait from F8 on, and once more at the end.
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), waits - std::max(f8At, 1) + 1 + 1, 60000);
        QVERIFY(!view()->replaying());
        QCOMPARE(drive::gridRows(res()), handLog(run));
    }

    // An ill-conditioned block in a teaching log: the canonical form's inverse
    // is the inverse Hilbert matrix in fractions; cells whose 80-bit values
    // drifted are marked with both values, beside the pivot marks.
    void teachingHilbertMarks()
    {
        const int m = HilbertSize, n = 2 * HilbertSize;
        QStringList basis;
        for (int i = 1; i <= m; ++i)
            basis << QStringLiteral("X%1").arg(i);
        TYPE_PROBLEM(f(), m, n, basis, hilbertRows());
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        calculate();
        const QStringList decimal = drive::gridRows(res());
        pressF8(true);

        // Block 0: rows 2..9, the inverse in columns 9..16, b all ones.
        QStringList marked;
        for (int i = 1; i <= m; ++i) {
            QCOMPARE(drive::text(res(), n + 1, 1 + i), QStringLiteral("1"));
            for (int j = 1; j <= m; ++j) {
                QCOMPARE(drive::text(res(), m + j, 1 + i), inverseHilbert(i, j).text());
                QCOMPARE(drive::text(res(), j, 1 + i), i == j ? QStringLiteral("1") : QStringLiteral("0"));
                if (!view()->markAt(m + j, 1 + i).isEmpty()) marked << QStringLiteral("(%1,%2)").arg(m + j).arg(1 + i);
            }
        }
        // Most of the inverse's 64 cells drift; its first entry does not.
        QVERIFY2(marked.size() > 32, qPrintable(marked.join(QLatin1Char(' '))));
        QCOMPARE(view()->markAt(m + 1, 2), QString());
        // X9 enters first: its column is the pivot column, and a marked cell
        // of it says both, the pivot first. Row 5: equation 4.
        const int row = 5;
        const QString tip = view()->markAt(m + 1, row);
        QVERIFY2(tip.startsWith(QStringLiteral("80-бітне значення: ")), qPrintable(tip));
        QVERIFY(tip.endsWith(QStringLiteral("\nТочне значення: ") + inverseHilbert(4, 1).text()));
        const QString heard = res()->model()->index(row - 1, m + 1).data(Qt::AccessibleTextRole).toString();
        // Brought into view by keys, the current cell one column past it.
        drive::clickCell(res(), 1, row);
        for (int c = 1; c < m + 2; ++c)
            drive::key(Qt::Key_Right);
        QCOMPARE(res()->col(), m + 2);
        QCOMPARE(heard.section(QLatin1Char(','), 0, 0), inverseHilbert(4, 1).text());
        QVERIFY(heard.endsWith(QStringLiteral(", ведучий стовпець"))
                || heard.endsWith(QStringLiteral(", ведучий елемент")));
        QCOMPARE(tooltipAt(m + 1, row), heard + QLatin1Char('\n') + tip);
        // Drawn: the red corner over the pivot column's ground.
        const QImage shot = res()->viewport()->grab().toImage();
        const QRect cell = res()->cellRect(m + 1, row);
        QCOMPARE(QColor(shot.pixel(cell.topRight() + QPoint(-2, 1))), QColor(200, 0, 0));
        QCOMPARE(QColor(shot.pixel(cell.bottomLeft() + QPoint(2, -2))),
                 res()->model()->index(row - 1, m + 1).data(Qt::BackgroundRole).value<QBrush>().color());

        pressF8(false);
        QCOMPARE(drive::gridRows(res()), decimal);
        QCOMPARE(view()->markAt(m + 1, row), QString());
        const QString pivotTip = tooltipAt(m + 1, row); // the decimal log's own again
        QCOMPARE(pivotTip, res()->model()->index(row - 1, m + 1).data(Qt::ToolTipRole).toString());
        QVERIFY(pivotTip.startsWith(drive::text(res(), m + 1, row) + QStringLiteral(", ведучий ")));
    }

    // The tie that rounding broke, in a teaching log: the divergence row
    // after its last block, across the grid, and the pivot marks of the
    // search's own choice.
    void teachingDivergence()
    {
        TYPE_PROBLEM(f(), 2, 3, {"X2", "X3"}, {{"0,9", "1", "0", "0,1"}, {"90", "0", "1", "10"}, {"1", "0", "0", "0"}});
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        calculate();
        const int logRows = res()->rowCount() - 1;
        QCOMPARE(logRows, 2 * 5 - 1); // steps 0 and 1
        pressF8(true);
        QCOMPARE(res()->rowCount(), logRows + 3);
        QCOMPARE(drive::text(res(), 0, logRows + 1), QString());
        QCOMPARE(drive::text(res(), 0, logRows + 2),
                 QStringLiteral("Розбіжність на кроці 0: у точних дробах — вхідна X1, вихідна X2; у 80-бітних "
                                "числах — вхідна X1, вихідна X3 (точну рівність розірвало округлення)"));
        QCOMPARE(res()->columnSpan(logRows + 1, 0), res()->colCount());
        QVERIFY(res()->rowHeight(logRows + 1) > 2 * res()->defaultRowHeight());
        QVERIFY(view()->isNoteRow(logRows + 2));
        QVERIFY(!view()->isNoteRow(logRows));
        // Step 0: 9/10 and 90 in column 1, the search's pivot the second.
        QCOMPARE(drive::gridRows(res()).mid(0, 4),
                 (QStringList{"Крок 0:||||", "X2|9/10|1|0|1/10", "X3|90|0|1|10", "L(x)|1|0|0|0"}));
        QCOMPARE(res()->model()->index(2, 1).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("90, ведучий елемент"));
        QCOMPARE(res()->model()->index(1, 1).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("9/10, ведучий стовпець"));
        QCOMPARE(drive::text(res(), 4, logRows), QStringLiteral("-1/9"));
        pressF8(false);
        QCOMPARE(res()->rowCount(), logRows + 1);
        QCOMPARE(drive::text(res(), 4, logRows), QStringLiteral("-0,111111111111111"));

        // On across runs: Calculate again brings the same fractions once the
        // run has ended; New empties the log as ever.
        pressF8(true);
        const QStringList fractions = drive::gridRows(res());
        QSignalSpy shown(view(), &ui::FractionView::shown);
        calculate();
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        QCOMPARE(drive::gridRows(res()), fractions);
        drive::click(f().BitBtn_New);
        QCOMPARE(res()->rowCount(), 2);
        QCOMPARE(res()->rowSource(), nullptr);
        QVERIFY(!view()->showing());
        QVERIFY(item()->isChecked());
    }

    // A log past its budget: the blocks it kept are in fractions, the row
    // that counts the left-out ones stays as it was, across the grid.
    void teachingLeftOutBlocks()
    {
        solver::RunLog.setBudget(0); // room for two blocks, until the cleanup
        TYPE_PROBLEM(f(), problems::Beale);
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        calculate();
        const QStringList decimal = drive::gridRows(res());
        QCOMPARE(decimal.size(), 5 + 2 + 6);
        QCOMPARE(decimal.value(6), QStringLiteral("Пропущено кроків: 35||||||||"));
        pressF8(true);
        const QStringList shown = drive::gridRows(res());
        QCOMPARE(shown.mid(0, 13).size(), 13);
        QCOMPARE(shown.value(1), QStringLiteral("X1|1|0|0|1/4|-8|-1|9|0"));
        QCOMPARE(shown.value(4), QStringLiteral("L(x)|0|0|0|3/4|-20|1/2|-6|0"));
        QCOMPARE(shown.value(6), decimal.value(6));
        QCOMPARE(shown.value(8), QStringLiteral("Крок 36:||||||||"));
        QCOMPARE(res()->columnSpan(6, 0), res()->colCount());
        // The last block: the cycle's start again, where 0,25 is 1/4.
        for (int r = 9; r <= 12; ++r)
            QVERIFY2(!shown.value(r).contains(QLatin1Char(',')), qPrintable(shown.value(r)));
        QCOMPARE(shown.value(9), shown.value(1));
        pressF8(false);
        QCOMPARE(drive::gridRows(res()), decimal);
    }

    // A long replay of a log of every step (Beale's cycle among 40
    // variables): its progress row under the log, F8 cancels it; left to run,
    // its tables fill their memory bound before the last step, and a row
    // says up to which step the blocks are in fractions.
    void teachingLongReplay()
    {
        TYPE_PROBLEM(f(), bealeAmong(40));
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        calculate();
        const QStringList decimal = drive::gridRows(res());
        QVERIFY(decimal.size() > 9000 * 6);

        const int progressRow = decimal.size() + 2;
        f8HeldAtProgress(progressRow);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(res()->columnSpan(progressRow - 1, 0), res()->colCount());
        QCOMPARE(drive::text(res(), 4, 2), QStringLiteral("0,25")); // the decimal log meanwhile
        drive::key(Qt::Key_F8);
        QVERIFY(!view()->replaying());
        QCOMPARE(res()->rowCount(), decimal.size() + 1);
        releaseReplays();

        pressF8(true);
        const QStringList shown = drive::gridRows(res());
        QCOMPARE(shown.size(), decimal.size() + 2);
        static const QRegularExpression cut(
            QStringLiteral("^Звичайні дроби показано лише до кроку (\\d+): таблиці в дробах "
                           "зайняли б понад 64 МіБ пам'яті; далі таблиці десяткові\\|+$"));
        const auto match = cut.match(shown.last());
        QVERIFY2(match.hasMatch(), qPrintable(shown.last()));
        const int last = match.captured(1).toInt();
        QVERIFY(last > 100);
        // Blocks are 6 rows apart: step k's second row (X1's) is row 6k + 1.
        QCOMPARE(shown.value(6 * last), QStringLiteral("Крок %1:").arg(last) + QString(41, QLatin1Char('|')));
        for (int k : {0, last})
            QVERIFY2(!shown.value(6 * k + 1).contains(QLatin1Char(',')), qPrintable(shown.value(6 * k + 1)));
        QCOMPARE(shown.value(6 * (last + 1) + 1), decimal.value(6 * (last + 1) + 1));
        QCOMPARE(shown.value(1), QStringLiteral("X1|1|0|0|1/4|-8|-1|9")
                                     + QString(33, QLatin1Char('|')).replace(QStringLiteral("|"), QStringLiteral("|0"))
                                     + QStringLiteral("|0"));
        pressF8(false);
        QCOMPARE(drive::gridRows(res()), decimal);
    }

    // Copied and exported as shown: «Копіювати все» and the report of a
    // teaching log in fractions hold the fractions and the note row.
    void teachingCopyAndReport()
    {
        QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/fractions-XXXXXX")); // not the application's name
        QVERIFY(dir.isValid());
        TYPE_PROBLEM(f(), 2, 3, {"X2", "X3"}, {{"0,9", "1", "0", "0,1"}, {"90", "0", "1", "10"}, {"1", "0", "0", "0"}});
        menuItem("Action_AllSteps");
        calculate();
        clickMenuItem(true);
        const QStringList rows = drive::gridRows(res());
        QVERIFY(rows.last().startsWith(QStringLiteral("Розбіжність на кроці 0")));

        menuItem("Results_CopyAll");
        QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(copied.takeFirst(), QStringLiteral("\tX1\tX2\tX3\tb"));
        QCOMPARE(copied, QStringList(rows).replaceInStrings(QStringLiteral("|"), QStringLiteral("\t")));

        const QString name = dir.filePath(QStringLiteral("report.csv"));
        drive::ModalWatcher exportDialog([](QWidget *w) { return qobject_cast<QFileDialog *>(w) != nullptr; },
                                         [&](QWidget *dialog) {
                                             drive::activate(dialog);
                                             auto *edit =
                                                 dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                                             QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                                             QTest::keyClicks(edit, name); // an ASCII path: QTest types no other keys
                                             if (QWidget *popup = QApplication::activePopupWidget())
                                                 QTest::keyClick(popup, Qt::Key_Escape);
                                             QTest::keyClick(edit, Qt::Key_Return);
                                             if (dialog->isVisible()) static_cast<QFileDialog *>(dialog)->reject();
                                         });
        drive::key(Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(exportDialog.shown, 1);
        ACTIVATE(&f());
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(file.readAll());
        // Every row of every block as the grid shows it; the note, quoted for its ";".
        int blockRows = 0;
        for (const QString &row : rows.mid(0, rows.size() - 2)) {
            if (row.startsWith(QStringLiteral("Крок ")) || row == QStringLiteral("||||")) continue;
            ++blockRows;
            QVERIFY2(csv.contains(QStringLiteral("\r\n") + QString(row).replace(QLatin1Char('|'), QLatin1Char(';'))
                                  + QStringLiteral("\r\n")),
                     qPrintable(row));
        }
        QCOMPARE(blockRows, 2 * 3);
        QVERIFY(csv.contains(QStringLiteral(";-1/9\r\n")));
        const QString note = rows.last().section(QLatin1Char('|'), 0, 0);
        QVERIFY2(csv.contains(QStringLiteral("\r\n\"") + note + QStringLiteral("\"\r\n")), qPrintable(csv));
    }

    // A run from an artificial basis: F7, F8, then Calculate; every block of
    // the log, in either phase or with M kept as a symbol, gets its exact
    // table, found by its block (the phases' steps repeat).
    void anyBasisRunInFractions_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("objectiveRows"); // of every block, as shown in fractions
        QTest::addColumn<QString>("phaseOneEnd");       // equation 1 of the second block
        // clang-format off
        QTest::newRow("two-phase") << "" << QStringList{"W(x)|7|4|-1|0|0|0|9", "W(x)|0|0|0|0|||0", "L(x)|0|0|1/5|0|||18/5", "L(x)|0|0|0|-1/5|||17/5"} << "X1|1|0|1/5|0|||3/5";
        QTest::newRow("M-method") << "Action_MMethod" << QStringList{"L(x)|7M − 4|4M − 1|−M|0|0|0|9M", "L(x)|0|0|0|-1/5|||17/5"} << "X1|1|0|0|-1/5|||2/5";
        // clang-format on
    }
    void anyBasisRunInFractions()
    {
        QFETCH(QString, method);
        QFETCH(QStringList, objectiveRows);
        QFETCH(QString, phaseOneEnd);
        TYPE_PROBLEM(f(), problems::ArtificialExample);
        drive::key(Qt::Key_F7);
        if (!method.isEmpty()) CHOOSE_ON_CELL(src(), 1, 1, qPrintable(method));
        ACTIVATE(&f());
        pressF8(false); // nothing logged yet
        QVERIFY(item()->isChecked());

        QSignalSpy shown(view(), &ui::FractionView::shown);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        const QStringList rows = drive::gridRows(res());
        QStringList objective;
        for (const QString &row : rows)
            if (row.startsWith(QLatin1String("L(x)|")) || row.startsWith(QLatin1String("W(x)|"))) objective << row;
        QCOMPARE(objective, objectiveRows);
        QVERIFY2(rows.contains(phaseOneEnd), qPrintable(rows.join(QLatin1Char('\n'))));

        // Off: the log's own decimals again.
        drive::key(Qt::Key_F8);
        QVERIFY(drive::gridRows(res()).contains(QStringLiteral("L(x)|0|0|0|-0,2|||3,4")));
    }
};

QTEST_MAIN(TestWindowFractions)
#include "test_window_fractions.moc"
