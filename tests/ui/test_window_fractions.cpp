// «Звичайні дроби» through the window: F8 and the menu item over logs typed
// and solved with real keys, the fractions a hand calculation gives, the
// decimal log back exactly when switched off, marks with their tooltips, the
// divergence row of a tie that rounding broke, the bounds' notes, and the
// view across runs, New and a search in progress.
#include <QtTest>

#include <QAction>
#include <QHelpEvent>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolTip>
#include <memory>

#include "ui/FractionView.h"
#include "solver/PassRecord.h"
#include "test_window_driver.h"

using drive::CountingForm;
using drive::Problem;

namespace {

// The solve run's worked example (halves after the canonical form).
const QStringList HalvesBasis = {"X1", "X2"};
const QList<QStringList> Halves = {{"1", "1", "1", "0", "4"}, {"1", "-1", "0", "1", "2"}, {"-1", "-2", "0", "0", "0"}};
const QStringList HalvesDecimal = {
    "Крок 0:|||||", "X1|1|0|0,5|0,5|3", "X2|0|1|0,5|-0,5|1", "L(x)|0|0|1,5|-0,5|5",
    "|||||",        "Крок 2:|||||",     "X4|1|-1|0|1|2",     "X3|1|1|1|0|4",       "L(x)|-1|-2|0|0|0"};
const QStringList HalvesFractions = {
    "Крок 0:|||||", "X1|1|0|1/2|1/2|3", "X2|0|1|1/2|-1/2|1", "L(x)|0|0|3/2|-1/2|5",
    "|||||",        "Крок 2:|||||",     "X4|1|-1|0|1|2",     "X3|1|1|1|0|4",       "L(x)|-1|-2|0|0|0"};

// Typed tenths: 0,1 is 1/10. By hand: x1 = 40/19, x2 = 50/19, L = -90/19.
const QStringList TenthsBasis = {"X3", "X4"};
const QList<QStringList> Tenths = {{"0,1", "0,3", "1", "0", "1"}, {"0,7", "0,2", "0", "1", "2"}, {"1", "1", "0", "0", "0"}};
const QStringList TenthsFractions = {
    "Крок 0:|||||",       "X3|1/10|3/10|1|0|1",           "X4|7/10|1/5|0|1|2",           "L(x)|1|1|0|0|0", "|||||",
    "Крок 2:|||||",       "X2|0|1|70/19|-10/19|50/19",    "X1|1|0|-20/19|30/19|40/19",   "L(x)|0|0|-50/19|-20/19|-90/19"};

// Beale's cycling example for the minimum among n variables: X8..Xn are
// zero columns, so the search cycles until it passes the bound C(n, 3).
QList<QStringList> bealeAmong(int n)
{
    QList<QStringList> rows = {{"1", "0", "0", "0,25", "-8", "-1", "9"},
                               {"0", "1", "0", "0,5", "-12", "-0,5", "3"},
                               {"0", "0", "1", "0", "0", "1", "0"},
                               {"0", "0", "0", "0,75", "-20", "0,5", "-6"}};
    const QStringList b = {"0", "0", "1", "0"};
    for (int i = 0; i < 4; ++i) {
        for (int c = 8; c <= n; ++c) rows[i] << QStringLiteral("0");
        rows[i] << b[i];
    }
    return rows;
}

} // namespace

class TestWindowFractions : public QObject {
    Q_OBJECT

    drive::Recorder rec;
    std::unique_ptr<CountingForm> form;
    std::unique_ptr<ui::TAboutBox> about;

    CountingForm &f() { return *form; }
    ui::StringGrid *res() { return form->StGrid_Results; }
    ui::FractionView *view() { return form->findChild<ui::FractionView *>(); }
    QAction *item()
    {
        for (QAction *a : f().PopupMenu1->actions())
            if (a->text() == QStringLiteral("Звичайні дроби")) return a;
        return nullptr;
    }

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
        if (waitForFractions) QVERIFY(shown.wait(60000));
    }

    // The item of the results grid's menu, by mouse.
    void clickMenuItem(bool waitForFractions)
    {
        drive::clickCell(res(), 1, 1);
        const QPoint at = res()->cellRect(1, 1).center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, res()->viewport()->mapToGlobal(at));
        QSignalSpy shown(view(), &ui::FractionView::shown);
        QTest::mouseClick(res()->viewport(), Qt::RightButton, {}, at);
        QApplication::sendEvent(res()->viewport(), &menuEvent);
        QTRY_COMPARE(QApplication::activePopupWidget(), f().PopupMenu1);
        QTest::mouseClick(f().PopupMenu1, Qt::LeftButton, {}, f().PopupMenu1->actionGeometry(item()).center());
        QTRY_COMPARE(QApplication::activePopupWidget(), nullptr);
        drive::activate(form.get());
        if (waitForFractions) QVERIFY(shown.wait(60000));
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

    // The row of the log that starts with `label` in block `block` (0-based).
    int logRow(const QString &label, int block = 0)
    {
        for (int r = 1; r < res()->rowCount(); ++r)
            if (drive::text(res(), 0, r) == label && block-- == 0) return r;
        return -1;
    }

private slots:
    void initTestCase()
    {
        ui::initApplication();
        rec.install();
    }

    void init()
    {
        rec.clear();
        drive::openWindows(form, about);
        drive::activate(form.get());
    }

    void cleanup()
    {
        drive::closeWindows(form, about);
        QCOMPARE(rec.errors, QStringList());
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
        QTest::newRow("halves, F8") << HalvesBasis << Halves << false << HalvesFractions;
        QTest::newRow("halves, menu") << HalvesBasis << Halves << true << HalvesFractions;
        QTest::newRow("typed tenths, F8") << TenthsBasis << Tenths << false << TenthsFractions;
        QTest::newRow("minimum example, menu") << QStringList{"X3", "X4"}
                                               << QList<QStringList>{{"1", "1", "1", "0", "5"}, {"0", "1", "0", "1", "3"}, {"1", "2", "0", "0", "0"}}
                                               << true << drive::minimumExampleLog();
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
        for (int c = 0; c < res()->colCount(); ++c) widths << res()->colWidth(c);

        byMenu ? clickMenuItem(true) : pressF8(true);
        QVERIFY(item()->isChecked());
        QVERIFY(view()->showing());
        QCOMPARE(drive::gridRows(res()), fractions);
        for (int r = 1; r < res()->rowCount(); ++r)
            for (int c = 1; c < res()->colCount(); ++c) QCOMPARE(view()->markAt(c, r), QString());

        byMenu ? clickMenuItem(false) : pressF8(false);
        QVERIFY(!item()->isChecked());
        QVERIFY(!view()->showing());
        QCOMPARE(drive::gridRows(res()), decimal);
        for (int c = 0; c < res()->colCount(); ++c) QCOMPARE(res()->colWidth(c), widths.value(c));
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
        drive::inSearch([&] { decimalDuringSearch = drive::text(res(), 1, 2) == QStringLiteral("0,1") && !view()->replaying(); });
        QSignalSpy shown(view(), &ui::FractionView::shown);
        calculate();
        QVERIFY(decimalDuringSearch);
        QVERIFY(shown.wait(60000));
        QCOMPARE(drive::gridRows(res()), TenthsFractions);

        // Calculate again without New: the same log, again in fractions.
        calculate();
        QVERIFY(shown.wait(60000));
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

        const QString divergence =
            QStringLiteral("Розбіжність на кроці 0: у точних дробах — оптимум; у 80-бітних числах — вхідна X2, вихідна X1");
        QVERIFY2(logRow(divergence) > logRow(QStringLiteral("L(x)"), 1), qPrintable(drive::gridRows(res()).join(QLatin1Char('\n'))));
        pressF8(false);
        QCOMPARE(tooltipAt(2, l), QString());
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
        QCOMPARE(res()->columnSpan(decimalRows, 0), res()->colCount()); // the whole width, under the titles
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
        const QList<QStringList> beale = bealeAmong(40);
        TYPE_PROBLEM(f(), 3, 40, {"X1", "X2", "X3"}, beale);
        calculate();
        const QStringList decimal = drive::gridRows(res());
        view()->setProgressDelay(0);

        QSignalSpy shown(view(), &ui::FractionView::shown);
        pressF8(false);
        QVERIFY(view()->replaying());
        const int progressRow = decimal.size() + 2;
        QTRY_VERIFY_WITH_TIMEOUT(drive::text(res(), 0, progressRow).startsWith(QStringLiteral("Звичайні дроби: обчислення, ")), 20000);
        // Units: the three equations of the canonical form and every pass (about
        // 9 880: C(40, 3) carries the rounding of its 80-bit product).
        const QString units = QStringLiteral(" з %1 (F8 — скасувати)").arg(3 + solver::Passes.passCount());
        QVERIFY(solver::Passes.passCount() > 9000);
        QVERIFY2(drive::text(res(), 0, progressRow).endsWith(units), qPrintable(drive::text(res(), 0, progressRow)));
        QCOMPARE(drive::text(res(), 1, 2), QStringLiteral("1")); // the decimal log meanwhile
        drive::clickCell(res(), 2, 3); // the window answers
        QCOMPARE(res()->col(), 2);
        drive::key(Qt::Key_F8);
        QVERIFY(!item()->isChecked());
        QVERIFY(!view()->replaying());
        QCOMPARE(drive::gridRows(res()), decimal);
        QTest::qWait(300);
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
        const QList<QStringList> beale = bealeAmong(41);
        QTest::newRow("10 661 pivots") << 3 << 41 << QStringList{"X1", "X2", "X3"} << beale
                                       << QStringLiteral("Звичайні дроби не показано: пошук зробив понад 10000 кроків, а "
                                                         "точне відтворення обмежене 10000 кроками");
        // 1E-101 pivots: the objective's X2 becomes (7 - 21E200) / 1E101 exactly.
        const QString tiny = QStringLiteral("0,") + QString(100, QLatin1Char('0')) + QStringLiteral("1");
        const QString tiny7 = QStringLiteral("0,") + QString(100, QLatin1Char('0')) + QStringLiteral("7");
        QTest::newRow("a fraction of 304 digits") << 1 << 2 << QStringList{"X1"}
                                                  << QList<QStringList>{{tiny, "0,7", "0,3"}, {"0,3", tiny7, "0"}}
                                                  << QStringLiteral("Звичайні дроби не показано: на кроці 0 кількість цифр "
                                                                    "дробу — 304, більше за межу 200");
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
};

QTEST_MAIN(TestWindowFractions)
#include "test_window_fractions.moc"
