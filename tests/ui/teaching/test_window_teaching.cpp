// Teaching runs through the window: the options by their keys and the
// results grid's menu, the worked example one Крок at a time with its pivots
// marked, stepped runs ending as free runs do, the log's budget row on a long
// run, and both options off giving today's log.
#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>

#include "solver/LogModel.h"
#include "support/WindowTest.h"

using drive::Problem;

namespace {

QStringList block(int step, const QStringList &rows, bool first = false)
{
    QStringList out;
    if (!first) out << QStringLiteral("|||||");
    out << QStringLiteral("Крок %1:|||||").arg(step);
    return out + rows;
}

// The minimum's worked example after 0, 1 and 2 pivots, worked by hand.
const QStringList Step0 = {QStringLiteral("X3|1|1|1|0|5"), QStringLiteral("X4|0|1|0|1|3"),
                           QStringLiteral("L(x)|1|2|0|0|0")};
const QStringList Step1 = {QStringLiteral("X3|1|0|1|-1|2"), QStringLiteral("X2|0|1|0|1|3"),
                           QStringLiteral("L(x)|1|0|0|-2|-6")};
const QStringList Step2 = {QStringLiteral("X1|1|0|1|-1|2"), QStringLiteral("X2|0|1|0|1|3"),
                           QStringLiteral("L(x)|0|0|-1|-1|-8")};

// What the screen reader hears of each value cell of the block whose header
// is on grid row `header`, as "text/mark" with the marks of the pivot.
QStringList heard(ui::StringGrid *grid, int header, int m, int n)
{
    QStringList out;
    for (int r = header + 1; r <= header + m + 1; ++r)
        for (int c = 1; c <= n + 1; ++c) {
            const QModelIndex i = grid->model()->index(r - 1, c);
            const QString said = i.data(Qt::AccessibleTextRole).toString();
            if (said != grid->cellText(c, r)) out << QStringLiteral("(%1,%2) %3").arg(c).arg(r).arg(said);
        }
    return out;
}

} // namespace

class TestWindowTeaching : public support::WindowTest {
    Q_OBJECT

    QAction *action(const char *name) { return f().findChild<QAction *>(QLatin1String(name)); }

    void typeProblem(const QString &which)
    {
        if (which == QLatin1String("minimum")) {
            TYPE_PROBLEM(f(), problems::MinimumExample);
        } else if (which == QLatin1String("unbounded maximum")) {
            TYPE_PROBLEM(f(), 2, 4, {"X3", "X4"},
                         {{"-1", "1", "1", "0", "2"}, {"0", "1", "0", "1", "3"}, {"-1", "0", "0", "0", "0"}});
            drive::click(f().RadioButton_Max);
        } else if (which == QLatin1String("Beale")) {
            TYPE_PROBLEM(f(), problems::Beale);
        } else {
            // No key types 1E-4000: the values go into the table, and a change
            // of m down and up shows them. X1 enters, and its row's division
            // by 1E-4000 overflows.
            support::showProblem(f(),
                                 {4, {3, 4}, {{1e-4000L, 1e4000L, 1, 0, 1e-4000L}, {0, 0, 0, 1, 1}, {1, 0, 0, 0, 0}}});
            QCOMPARE(src()->cellText(1, 1), QStringLiteral("1E-4000"));
        }
    }

    // Крок pressed (F10) every time the search waits, `limit` times at most.
    void stepEveryWait(int limit = 1000)
    {
        f().insteadOfWait = [this, limit] {
            if (f().waits > limit) return false;
            drive::key(Qt::Key_F10);
            return true;
        };
    }

private slots:
    // Off at start; F9 and Shift+F9 from either grid, and the menu's items by
    // mouse, switch them; Крок does nothing outside a teaching search.
    void optionsByKeysAndMenu()
    {
        QAction *all = action("Action_AllSteps");
        QAction *stepwise = action("Action_StepByStep");
        QAction *step = action("Action_Step");
        QVERIFY(all && stepwise && step);
        QVERIFY(!all->isChecked() && !stepwise->isChecked());
        QVERIFY(!step->isEnabled());
        QCOMPARE(all->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F9));

        drive::clickCell(src(), 1, 1);
        drive::key(Qt::Key_F9);
        QVERIFY(stepwise->isChecked());
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        QVERIFY(all->isChecked());
        drive::typeCell(src(), 2, 2, QStringLiteral("4")); // an open editor leaves them to the window too
        drive::key(Qt::Key_F9);
        QVERIFY(!stepwise->isChecked());
        QCOMPARE(src()->inplaceEditor()->text(), QStringLiteral("4"));

        drive::clickCell(res(), 1, 1);
        drive::key(Qt::Key_F9);
        QVERIFY(stepwise->isChecked());
        QMenu *menu = drive::contextMenu(res(), 2, 1);
        QCOMPARE(menu, f().PopupMenu1);
        CHOOSE(menu, "Action_AllSteps");
        QVERIFY(!all->isChecked());
        ACTIVATE(&f());

        // F10 with nothing to step: nothing happens.
        drive::key(Qt::Key_F10);
        QVERIFY(!solver::Teaching.StepRequested);
    }

    void workedExampleOneStepAtATime_data()
    {
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<QStringList>("messages");
        const QStringList all = block(0, Step0, true) + block(1, Step1) + block(2, Step2);
        // clang-format off
        QTest::newRow("Крок to the end") << "step" << all << QStringList{drive::boxA()};
        QTest::newRow("Pause resumes the free run") << "pause" << all << QStringList{drive::boxA()};
        QTest::newRow("Stop") << "stop" << block(0, Step0, true) + block(1, Step1) << QStringList{};
        // clang-format on
    }
    // «Покроково»: the run waits after step 0; each F10 logs one block; the
    // marks show the pivot that the next pass makes.
    void workedExampleOneStepAtATime()
    {
        QFETCH(QString, after);
        QFETCH(QStringList, log);
        QFETCH(QStringList, messages);
        TYPE_PROBLEM(f(), problems::MinimumExample);
        drive::key(Qt::Key_F9);

        QStringList seen;
        drive::SearchWatchdog watchdog(f());
        f().insteadOfWait = [&]() -> bool {
            if (f().waits == 1) {
                seen << drive::gridRows(res()).join(QLatin1Char('/'));
                [&] {
                    QVERIFY(Problem.Paused);
                    QVERIFY(action("Action_Step")->isEnabled());
                    QVERIFY(!action("Action_StepByStep")->isEnabled());
                    // X2 enters, X4 (row 2) leaves: column 2, row 2, element (2, 3).
                    QCOMPARE(heard(res(), 1, 2, 4), (QStringList{"(2,2) 1, ведучий стовпець", "(1,3) 0, ведучий рядок",
                                                                 "(2,3) 1, ведучий елемент", "(3,3) 0, ведучий рядок",
                                                                 "(4,3) 1, ведучий рядок", "(5,3) 3, ведучий рядок",
                                                                 "(2,4) 2, ведучий стовпець"}));
                    QVERIFY(res()->model()->index(2, 2).data(Qt::BackgroundRole).isValid());
                    QVERIFY(!res()->model()->index(1, 1).data(Qt::BackgroundRole).isValid());
                }();
                drive::key(Qt::Key_F10);
                return true;
            }
            seen << drive::gridRows(res()).join(QLatin1Char('/'));
            if (after == QLatin1String("pause"))
                drive::click(f().BitBtn_Pause);
            else if (after == QLatin1String("stop")) {
                drive::click(f().BitBtn_Stop);
                watchdog.start();
            } else
                drive::key(Qt::Key_F10);
            return true;
        };
        drive::click(f().BitBtn_Count);
        QVERIFY2(!watchdog.fired, "the search went on after Stop");

        QCOMPARE(rec.messages, messages);
        QCOMPARE(drive::gridRows(res()), log);
        QCOMPARE(seen.value(0), block(0, Step0, true).join(QLatin1Char('/')));
        QCOMPARE(seen.value(1), (block(0, Step0, true) + block(1, Step1)).join(QLatin1Char('/')));
        // Step 1's block marks X1 entering in row 1: the pivot of pass 2.
        QCOMPARE(heard(res(), 6, 2, 4).filter(QStringLiteral("елемент")), QStringList{"(1,7) 1, ведучий елемент"});
        QCOMPARE(res()->rowCount(), log.size() + 1);
        QCOMPARE(res()->cellText(5, 0), QStringLiteral("b"));
        QVERIFY(!action("Action_Step")->isEnabled());
        QVERIFY(action("Action_StepByStep")->isEnabled());
        QVERIFY(f().BitBtn_New->isEnabled());

        // New empties the log as ever.
        drive::click(f().BitBtn_New);
        CHECK_STATE(f(), support::Phase::AfterNew);
        QCOMPARE(res()->rowCount(), 2);
        QCOMPARE(drive::gridRows(res()), QStringList{QStringLiteral("|||||")});
    }

    void newestBlockInView_data()
    {
        QTest::addColumn<bool>("userScrolls");
        QTest::newRow("the view follows the log") << false;
        QTest::newRow("the user scrolled away") << true;
    }
    // A stepped run of Beale's cycle (a block of five rows a Крок): after
    // each Крок the newest block is scrolled into view, whole; once the user
    // scrolls the log during the run (a click on the scroll bar), the view
    // stays where the user put it.
    void newestBlockInView()
    {
        QFETCH(bool, userScrolls);
        TYPE_PROBLEM(f(), problems::Beale);
        drive::key(Qt::Key_F9);
        QScrollBar *bar = res()->verticalScrollBar();
        const auto inView = [&](int row) {
            const QRect cell = res()->visualRect(res()->model()->index(row - 1, 0));
            return cell.isValid() && res()->viewport()->rect().contains(cell);
        };
        bool newestShown = false, lastInView = false;
        int topAfterClick = -1, topAtEnd = -2;
        drive::SearchWatchdog watchdog(f());
        f().insteadOfWait = [&]() -> bool {
            const int header = solver::RunLog.headerRow(solver::RunLog.blockCount() - 1);
            const int last = solver::RunLog.rowCount();
            if (f().waits == 3 && userScrolls) {
                QTest::qWaitFor([&] { return res()->rowCount() == last + 1; }, 5000);
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, 2)); // its up arrow
                topAfterClick = res()->rowAt(0);
            }
            if (f().waits == 6) {
                newestShown = QTest::qWaitFor([&] { return inView(header) && inView(last); }, 1000);
                lastInView = inView(last);
                topAtEnd = res()->rowAt(0);
                drive::click(f().BitBtn_Stop);
                watchdog.start();
                return true;
            }
            drive::key(Qt::Key_F10);
            return true;
        };
        drive::click(f().BitBtn_Count);
        QVERIFY2(!watchdog.fired, "the search went on after Stop");
        if (userScrolls) {
            QVERIFY(topAfterClick >= 0);
            QCOMPARE(topAtEnd, topAfterClick);
            QVERIFY(!lastInView);
        } else {
            QVERIFY(newestShown);
        }
    }

    void steppedRunEndsAsAFreeRun_data()
    {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("passes");
        QTest::addColumn<int>("lastStep");
        // clang-format off
        QTest::newRow("optimum") << "minimum" << 3 << 2;
        QTest::newRow("unbounded") << "unbounded maximum" << 1 << 0;
        QTest::newRow("Beale's cycle to the vertex limit") << "Beale" << 36 << 36;
        QTest::newRow("a fault in the search") << "fault" << 1 << 0;
        // clang-format on
    }
    // The same outcome box and step number with F10 for every pass as in a
    // free run, and with «Усі кроки» a block for every step made.
    void steppedRunEndsAsAFreeRun()
    {
        QFETCH(QString, problem);
        QFETCH(int, passes);
        QFETCH(int, lastStep);
        STEP(typeProblem(problem));
        const int m = Problem.EquationCount;

        drive::click(f().BitBtn_Count);
        const QStringList free = rec.messages;
        QCOMPARE(free.size(), 1);
        const QList<ui::MsgKind> kinds = rec.kinds;

        rec.clear();
        drive::key(Qt::Key_F9);
        stepEveryWait();
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, free);
        QCOMPARE(rec.kinds, kinds);
        QCOMPARE(f().waits, passes); // one Крок a pass
        // The last block is of the last step made.
        const int lastHeader = res()->rowCount() - 1 - (m + 1);
        QCOMPARE(res()->cellText(0, lastHeader), QStringLiteral("Крок %1:").arg(lastStep));

        rec.clear();
        f().insteadOfWait = nullptr;
        drive::key(Qt::Key_F9);
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, free);
        QCOMPARE(res()->rowCount(), 1 + (lastStep + 1) * (m + 3) - 1);
        QCOMPARE(res()->cellText(0, lastHeader), QStringLiteral("Крок %1:").arg(lastStep));
    }

    // Both options switched on and off again: today's log, kept as texts.
    void bothOffGivesTodaysLog()
    {
        TYPE_PROBLEM(f(), problems::MinimumExample);
        for (int i = 0; i < 2; ++i) {
            drive::key(Qt::Key_F9);
            drive::key(Qt::Key_F9, Qt::ShiftModifier);
        }
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
        QCOMPARE(res()->rowSource(), nullptr);
        QVERIFY(!res()->model()->index(2, 2).data(Qt::BackgroundRole).isValid());

        // After a teaching run, the next plain run is plain again.
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        drive::click(f().BitBtn_Count);
        QCOMPARE(res()->rowCount(), 15);
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        drive::click(f().BitBtn_Count);
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
        QCOMPARE(Problem.ResultRow, 9);
    }

    // A log past its budget keeps the first and the latest blocks with the
    // count of those left out on one row across the grid; the keys still
    // reach its last row.
    void budgetRowOnALongRun()
    {
        solver::RunLog.setBudget(0); // room for two blocks, until the cleanup
        TYPE_PROBLEM(f(), problems::Beale);
        drive::key(Qt::Key_F9, Qt::ShiftModifier);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        const QStringList rows = drive::gridRows(res());
        QCOMPARE(rows.size(), 5 + 2 + 6);
        QCOMPARE(rows.value(0), QStringLiteral("Крок 0:||||||||"));
        QCOMPARE(rows.value(5), QStringLiteral("||||||||"));
        QCOMPARE(rows.value(6), QStringLiteral("Пропущено кроків: 35||||||||"));
        QCOMPARE(rows.value(8), QStringLiteral("Крок 36:||||||||"));
        QCOMPARE(res()->columnSpan(6, 0), res()->colCount());

        drive::clickCell(res(), 1, 1);
        drive::key(Qt::Key_End, Qt::ControlModifier);
        drive::key(Qt::Key_PageDown);
        QCOMPARE(res()->row(), res()->rowCount() - 1);
        QCOMPARE(res()->cellText(0, res()->row()), QStringLiteral("L(x)"));
    }
};

QTEST_MAIN(TestWindowTeaching)
#include "test_window_teaching.moc"
