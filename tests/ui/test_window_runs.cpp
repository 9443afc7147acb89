// Solve runs through the window: problems typed with real keys, Calculate by
// mouse and by its access key, the message and the whole step log read back,
// the window's state after each transition, Pause, Stop and closing during a
// search, the input errors, and the worked examples of the maximum.
#include <QtTest>

#include <QRadioButton>
#include <memory>

#include "support/Metatypes.h"
#include "support/WindowTest.h"

using drive::inSearch;
using drive::Problem;
using support::Phase;

namespace {

QString dup(int i, int j, int k)
{
    return drive::q(texts::duplicateBasis(std::to_string(i), std::to_string(j), std::to_string(k)));
}

QString zeroPivot(int i, int k) { return drive::q(texts::zeroPivot(std::to_string(i), std::to_string(k))); }

} // namespace

class TestWindowRuns : public support::WindowTest {
    Q_OBJECT

    // Typing into the source grid changes nothing while editing is off.
    void typingChangesNothing()
    {
        const QString before = drive::text(src(), src()->col(), src()->row());
        drive::type(QStringLiteral("97"));
        QVERIFY(!src()->isEditorOpen());
        QCOMPARE(drive::text(src(), src()->col(), src()->row()), before);
    }

private slots:
    // The worked example of the minimum, typed, Calculate clicked; every state
    // on the way; New; editing back only with the next selection.
    void minimumExampleByMouse()
    {
        CHECK_STATE(f(), Phase::Start, true);
        drive::typeMinimumExample(src());
        QCOMPARE(Problem.Basis[1], 3);
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(Problem.SrcTable(1, 5), state::Extended(5));

        inSearch([this] {
            CHECK_STATE(f(), Phase::Searching);
            QVERIFY(!Problem.Paused);
            QVERIFY(!Problem.StopRequested);
            QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog().mid(0, 4));
        });
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Information);
        QCOMPARE(rec.beeps, 0);
        QCOMPARE(res()->rowCount(), 10);
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
        QCOMPARE(drive::text(res(), 5, 0), QStringLiteral("b"));
        QCOMPARE(Problem.ResultRow, 9);
        CHECK_STATE(f(), Phase::AfterRun);
        QVERIFY(!Problem.Paused);
        QVERIFY(!Problem.StopRequested);
        // The user's basis is back; the working table is the final one.
        QCOMPARE(Problem.Basis[1], 3);
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(Problem.WorkTable(3, 5), state::Extended(-8));

        // Locked: the spin edits beep and keep their values, Min/Max is inert,
        // the source grid takes nothing.
        drive::clickSpinText(f().SpinEdit_m);
        drive::key(Qt::Key_Up);
        QCOMPARE(rec.beeps, 1);
        QCOMPARE(f().SpinEdit_m->value(), 2);
        QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
        QVERIFY(f().RadioButton_Min->isChecked());
        drive::clickCell(src(), 2, 2);
        STEP(typingChangesNothing());

        drive::click(f().BitBtn_New);
        CHECK_STATE(f(), Phase::AfterNew, false);
        QCOMPARE(drive::text(res(), 5, 0), QStringLiteral("b"));
        QCOMPARE(drive::text(src(), 5, 1), QStringLiteral("5")); // the table keeps its values
        QCOMPARE(Problem.ResultRow, 9);

        // Back in the grid without a selection (a click below the last row):
        // still no editing.
        const QPoint below(src()->cellRect(1, 3).center().x(), src()->cellRect(1, 3).bottom() + 12);
        QTest::mouseClick(src()->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(src()->hasFocus());
        QCOMPARE(src()->col(), 2);
        QCOMPARE(src()->row(), 2);
        QVERIFY(!src()->editing());
        STEP(typingChangesNothing());
        // The next selection, even of the current cell, gives editing back.
        drive::clickCell(src(), 2, 2);
        QVERIFY(src()->editing());
        drive::type(QStringLiteral("7"));
        QVERIFY(src()->isEditorOpen());
        const QString typed = drive::text(src(), 2, 2);
        QVERIFY(typed.endsWith(QLatin1Char('7')));
        drive::clickCell(src(), 3, 2);
        QCOMPARE(Problem.SrcTable(2, 2), state::textToNumber(typed.toStdString()).value());
        // m and n and the choice are usable again.
        QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
        QVERIFY(f().RadioButton_Max->isChecked());
        drive::clickSpinText(f().SpinEdit_m);
        drive::key(Qt::Key_Up);
        QCOMPARE(Problem.EquationCount, 3);
    }

    // Calculate by its access key, while the grid keeps the focus: the run
    // works on the committed values, not on a text still being typed.
    void minimumExampleByAccessKey()
    {
        drive::typeMinimumExample(src());
        drive::typeCell(src(), 5, 1, QStringLiteral("9")); // typed, not committed
        QVERIFY(src()->hasFocus() || src()->isAncestorOf(QApplication::focusWidget()));
        drive::alt(u'Р');
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
        QCOMPARE(Problem.SrcTable(1, 5), state::Extended(5));
        CHECK_STATE(f(), Phase::AfterRun);
        QCOMPARE(drive::text(src(), 5, 1), QStringLiteral("9"));
        // Leaving the cell while the input is locked commits what it shows.
        drive::clickSpinText(f().SpinEdit_m);
        QCOMPARE(Problem.SrcTable(1, 5), state::Extended(9));
    }

    // A second Calculate without New solves the same problem again and
    // starts the log from the top; stopped at its first pass, the log keeps
    // only the new step 0 block.
    void secondCalculateWithoutNew()
    {
        drive::typeMinimumExample(src());
        drive::click(f().BitBtn_Count);
        QCOMPARE(res()->rowCount(), 10);
        res()->setCellText(3, 3, QStringLiteral("stale"));
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, (QStringList{drive::boxA(), drive::boxA()}));
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());

        // The window's pump handles events at most once a millisecond: no
        // user clicks faster than that after a run.
        QTRY_VERIFY(f().pumpRested());
        inSearch([this] { drive::click(f().BitBtn_Stop); });
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 2);
        QCOMPARE(res()->rowCount(), 5);
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog().mid(0, 4));
        CHECK_STATE(f(), Phase::AfterRun);
    }

    // Pause holds the search (no pivot while paused), Pause again resumes
    // it, and the final message names the same step.
    void pauseAndResume()
    {
        drive::typeMinimumExample(src());
        long long pumpsWhenPaused = 0;
        inSearch([&] {
            drive::click(f().BitBtn_Pause);
            QVERIFY(Problem.Paused);
            pumpsWhenPaused = f().passes;
            QTimer::singleShot(40, [&] {
                CHECK_STATE(f(), Phase::Searching);
                QVERIFY(Problem.Paused);
                // Idle: no pivot made, a handful of wake-ups at most.
                QCOMPARE(Problem.Basis[1], 3);
                QCOMPARE(Problem.Basis[2], 4);
                QCOMPARE(Problem.WorkTable(3, 5), state::Extended(0));
                QVERIFY(f().passes - pumpsWhenPaused < 100); // a spinning pause makes thousands
                QVERIFY(rec.messages.isEmpty());
                drive::click(f().BitBtn_Pause);
                QVERIFY(!Problem.Paused);
            });
        });
        drive::click(f().BitBtn_Count);
        QVERIFY(pumpsWhenPaused > 0);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
        CHECK_STATE(f(), Phase::AfterRun);
        QVERIFY(!Problem.Paused);
    }

    // The search owns Basis while it runs. Paused after its first pivot (X2
    // has replaced X4 in row 2), a click on row 2's label and then on a value
    // cell commits no name into it: the final block carries the search's
    // labels, and the user's basis comes back after the run.
    void pausedSearchKeepsItsBasis()
    {
        // Maximum of 3 x1 + 5 x2 with x1 <= 4, 2 x2 <= 12, 3 x1 + 2 x2 <= 18:
        // X2 enters row 2, then X1 row 3; the optimum 36 at step 2.
        TYPE_PROBLEM(
            f(),
            problems::Problem{
                5, {3, 4, 5}, {{1, 0, 1, 0, 0, 4}, {0, 2, 0, 1, 0, 12}, {3, 2, 0, 0, 1, 18}, {-3, -5, 0, 0, 0, 0}}});
        drive::click(f().RadioButton_Max);
        int basisWhenPaused = 0;
        bool clickedWhilePaused = false;
        f().onPass = [&] {
            if (f().passes == 2) {
                basisWhenPaused = Problem.Basis[2];
                drive::click(f().BitBtn_Pause);
                QTimer::singleShot(5, [] {}); // wakes the sleeping search for the next step
            } else if (Problem.Paused && !clickedWhilePaused) {
                clickedWhilePaused = true;
                drive::clickCell(src(), 0, 2);
                drive::clickCell(src(), 1, 1);
                drive::click(f().BitBtn_Pause); // resumed
            }
        };
        drive::click(f().BitBtn_Count);
        f().onPass = nullptr;

        QCOMPARE(basisWhenPaused, 2);
        QVERIFY(clickedWhilePaused);
        QCOMPARE(rec.messages, QStringList{drive::q(texts::success(false, "2", "10", "36"))});
        QCOMPARE(drive::text(res(), 0, 7), QStringLiteral("Крок 2:"));
        QCOMPARE(drive::text(res(), 0, 8), QStringLiteral("X3"));
        QCOMPARE(drive::text(res(), 0, 9), QStringLiteral("X2"));
        QCOMPARE(drive::text(res(), 0, 10), QStringLiteral("X1"));
        QCOMPARE(drive::text(res(), 0, 11), QStringLiteral("L(x)"));
        QCOMPARE(Problem.Basis[1], 3);
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(Problem.Basis[3], 5);
        QCOMPARE(drive::text(src(), 0, 2), QStringLiteral("X4"));
    }

    // Stop while running, and Stop while paused: the search ends without a
    // message and without a final block; the basis comes back; the next
    // Calculate starts unpaused and runs Beale's cycle into the vertex limit.
    void stop_data()
    {
        QTest::addColumn<bool>("paused");
        // clang-format off
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
        // clang-format on
    }
    void stop()
    {
        QFETCH(bool, paused);
        TYPE_PROBLEM(f(), problems::Beale);
        drive::SearchWatchdog watchdog(f());
        inSearch([&] {
            CHECK_STATE(f(), Phase::Searching);
            QVERIFY(!Problem.StopRequested);
            if (paused) {
                drive::click(f().BitBtn_Pause);
                QTimer::singleShot(20, [&] { drive::click(f().BitBtn_Stop); });
            } else {
                drive::click(f().BitBtn_Stop);
            }
            watchdog.start();
        });
        drive::click(f().BitBtn_Count);
        QVERIFY2(!watchdog.fired, "the search went on after Stop");
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(res()->rowCount(), 6);
        CHECK_STATE(f(), Phase::AfterRun);
        QVERIFY(Problem.StopRequested);
        QCOMPARE(Problem.Paused, paused);
        // Stopped before any pivot.
        QCOMPARE(Problem.WorkTable(4, 4), state::Extended(0.75L));
        QCOMPARE(Problem.Basis[1], 1);
        QCOMPARE(Problem.Basis[3], 3);

        drive::click(f().BitBtn_Count);
        const QString limit = drive::q(texts::limit(true, "35"));
        QCOMPARE(rec.messages, QStringList{limit});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        QCOMPARE(rec.beeps, 0);
        QCOMPARE(res()->rowCount(), 6); // no final block
        QVERIFY(!Problem.Paused);
        QVERIFY(!Problem.StopRequested);
        QCOMPARE(Problem.Basis[1], 1); // the user's basis, not the cycle's
        QCOMPARE(Problem.Basis[2], 2);
        CHECK_STATE(f(), Phase::AfterRun);
    }

    // Closing at rest, during a search and while paused, by the Exit button,
    // the close box and Alt+F4. During a search the search ends silently,
    // the run restores the basis and the buttons, then the window goes.
    void closing_data()
    {
        // clang-format off
        QTest::addColumn<int>("how");  // 0 Exit button, 1 close box, 2 Alt+F4
        QTest::addColumn<int>("when"); // 0 at rest, 1 searching, 2 paused
        const char *hows[] = {"Exit", "close box", "Alt+F4"};
        const char *whens[] = {"at rest", "searching", "paused"};
        for (int how = 0; how < 3; ++how)
            for (int when = 0; when < 3; ++when)
                QTest::addRow("%s %s", hows[how], whens[when]) << how << when;
        // clang-format on
    }
    void closing()
    {
        QFETCH(int, how);
        QFETCH(int, when);
        auto closeNow = [this, how] {
            switch (how) {
            case 0: drive::click(f().BitBtn_Exit); break;
            case 1: f().close(); break;
            default: drive::key(Qt::Key_F4, Qt::AltModifier); break;
            }
        };
        TYPE_PROBLEM(f(), problems::Beale);
        if (when == 0) {
            closeNow();
            QVERIFY(f().terminated());
            QVERIFY(!f().isVisible());
            return;
        }
        bool visibleDuringSearch = false;
        // Should the close not reach the search, Stop ends it instead and
        // the checks below fail rather than the test hang in the pause.
        QTimer rescue;
        rescue.setSingleShot(true);
        connect(&rescue, &QTimer::timeout, this, [this] { Problem.StopRequested = true; });
        rescue.start(5000);
        inSearch([&] {
            if (when == 2) {
                drive::click(f().BitBtn_Pause);
                QTimer::singleShot(10, [&] {
                    closeNow();
                    visibleDuringSearch = f().isVisible();
                });
            } else {
                closeNow();
                visibleDuringSearch = f().isVisible();
            }
        });
        drive::click(f().BitBtn_Count);
        QVERIFY(f().terminated());
        QVERIFY(visibleDuringSearch); // the window went only after the run
        QVERIFY(!f().isVisible());
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(res()->rowCount(), 6);
        QCOMPARE(Problem.Basis[1], 1);
        QVERIFY(f().BitBtn_Count->isEnabled());
        QVERIFY(f().BitBtn_New->isEnabled());
        QVERIFY(!f().BitBtn_Pause->isEnabled());
        QVERIFY(!f().BitBtn_Stop->isEnabled());
    }

    // Input errors: a beep, the error box, and nothing else changes, at
    // start and after a previous run.
    void inputErrors_data()
    {
        QTest::addColumn<QStringList>("basis");
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("duplicate basis") << QStringList{"X3", "x3"} << problems::Problem{4, {3, 3}, problems::MinimumExample.rows} << dup(1, 2, 3);
        QTest::newRow("zero pivot") << QStringList{"X1", "X2"} << problems::Problem{4, {1, 2}, {{2, 4, 1, 0, 5}, {1, 2, 0, 1, 3}, {1, 2, 0, 0, 0}}} << zeroPivot(2, 2);
        // clang-format on
    }
    void inputErrors()
    {
        QFETCH(QStringList, basis);
        QFETCH(problems::Problem, problem);
        QFETCH(QString, message);
        TYPE_PROBLEM(f(), problem, basis);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{message});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        QCOMPARE(rec.beeps, 1);
        CHECK_STATE(f(), Phase::Start);
        QCOMPARE(Problem.Basis[1], basis[0].mid(1).toInt());
        // Still editable: the source grid takes a selection and typing.
        drive::typeCell(src(), 1, 1, QStringLiteral("3"));
        QCOMPARE(drive::text(src(), 1, 1), QStringLiteral("3"));
    }

    // The maximum: on the minimum's step-0 table (box B) and unbounded (box C).
    void maximum_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("B") << problems::MinimumExample << drive::q(texts::success(false, "0", "6", "0"));
        QTest::newRow("C") << problems::Problem{4, {3, 4}, {{-1, 1, 1, 0, 2}, {0, 1, 0, 1, 3}, {-1, 0, 0, 0, 0}}} << drive::q(texts::unbounded(false, "0"));
        // clang-format on
    }
    void maximum()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(QString, message);
        QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
        QVERIFY(!f().minimumChosen());
        TYPE_PROBLEM(f(), problem);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{message});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Information);
        QCOMPARE(res()->rowCount(), 5); // step 0 alone
        QStringList step0{QStringLiteral("Крок 0:|||||")};
        const char *labels[] = {"X3|", "X4|", "L(x)|"};
        for (int r = 0; r < 3; ++r) {
            QStringList cells;
            for (const std::string &t : problems::texts(problem.rows[std::size_t(r)]))
                cells << drive::q(t);
            step0 << QLatin1String(labels[r]) + cells.join(QLatin1Char('|'));
        }
        QCOMPARE(drive::gridRows(res()), step0);
        CHECK_STATE(f(), Phase::AfterRun);
        QVERIFY(f().RadioButton_Max->isChecked());
    }
};

QTEST_MAIN(TestWindowRuns)
#include "test_window_runs.moc"
