// Solve runs through the window: problems typed with real keys, Calculate by
// mouse and by its access key, the message and the whole step log read back,
// the window's state after each transition, Pause, Stop and closing during a
// search, the input errors, and the worked examples of the maximum.
#include <QtTest>

#include <QRadioButton>
#include <memory>

#include "test_window_driver.h"

using drive::CountingForm;
using drive::inSearch;
using drive::Problem;

namespace {

enum class Phase { Start, Searching, AfterRun, AfterNew };

QString dup(int i, int j, int k)
{
    return QStringLiteral("Помилка: два рівняння (%1 та %2) мають однакову базисну змінну X%3\r").arg(i).arg(j).arg(k)
           + QString(16, QLatin1Char(' ')) + QStringLiteral("Змініть її або приберіть зайве рівняння");
}

QString zeroPivot(int i, int k)
{
    return QString(43, QLatin1Char(' ')) + QStringLiteral("Помилка: в рівнянні %1\r").arg(i) + QString(2, QLatin1Char(' '))
           + QStringLiteral("Коефіцієнт при базисній змінній X%1 в процесі розрахунку виявився рівним 0\r").arg(k)
           + QStringLiteral("(можливо присутні лінійно залежні рівняння або невірно обрано базисну змінну).\r\r")
           + QString(14, QLatin1Char(' ')) + QStringLiteral("Змініть коефіцієнт або оберіть іншу базисну змінну");
}

} // namespace

class TestWindowRuns : public QObject {
    Q_OBJECT

    drive::Recorder rec;
    std::unique_ptr<CountingForm> form;
    std::unique_ptr<ui::TAboutBox> about;

    CountingForm &f() { return *form; }
    ui::StringGrid *src() { return form->StGrid_SrcData; }
    ui::StringGrid *res() { return form->StGrid_Results; }

    void showActive() { drive::activate(form.get()); }

    // Every control and flag row of the window's state table.
    void checkPhase(Phase p)
    {
        const bool searching = p == Phase::Searching;
        const bool locked = p == Phase::Searching || p == Phase::AfterRun;
        QCOMPARE(f().BitBtn_Count->isEnabled(), !searching);
        QCOMPARE(f().BitBtn_Pause->isEnabled(), searching);
        QCOMPARE(f().BitBtn_Stop->isEnabled(), searching);
        QCOMPARE(f().BitBtn_New->isEnabled(), p == Phase::AfterRun);
        QVERIFY(f().BitBtn_About->isEnabled());
        QVERIFY(f().BitBtn_Exit->isEnabled());
        QCOMPARE(f().SpinEdit_m->isReadOnlyMode(), locked);
        QCOMPARE(f().SpinEdit_n->isReadOnlyMode(), locked);
        QCOMPARE(f().Panel_TargetType->isEnabled(), !locked);
        QCOMPARE(f().RadioButton_Min->isEnabled(), !locked);
        QCOMPARE(Problem.InputLocked, locked);
        if (p != Phase::Start) QVERIFY(!src()->editing());
        const int m = Problem.EquationCount;
        switch (p) {
        case Phase::Start:
        case Phase::AfterNew:
            QCOMPARE(res()->rowCount(), 2);
            for (int c = 0; c < res()->colCount(); ++c) QCOMPARE(drive::text(res(), c, 1), QString());
            break;
        case Phase::Searching:
            QCOMPARE(res()->rowCount(), m + 3);
            QCOMPARE(drive::text(res(), 0, 1), QStringLiteral("Крок 0:"));
            QVERIFY(!Problem.StopRequested);
            break;
        case Phase::AfterRun:
            QVERIFY(res()->rowCount() == m + 3 || res()->rowCount() == 2 * m + 6);
            QCOMPARE(drive::text(res(), 0, 1), QStringLiteral("Крок 0:"));
            break;
        }
    }

    // Typing into the source grid changes nothing while editing is off.
    void typingChangesNothing()
    {
        const QString before = drive::text(src(), src()->col(), src()->row());
        drive::type(QStringLiteral("97"));
        QVERIFY(!src()->isEditorOpen());
        QCOMPARE(drive::text(src(), src()->col(), src()->row()), before);
    }

    void typeProblem(int m, int n, const QStringList &basis, const QList<QStringList> &rows)
    {
        drive::typeProblem(f(), m, n, basis, rows);
    }

    // Beale's cycling example for the minimum: 36 pivots, then the limit of 35.
    void typeBeale()
    {
        typeProblem(3, 7, {"X1", "X2", "X3"},
                    {{"1", "0", "0", "0,25", "-8", "-1", "9", "0"},
                     {"0", "1", "0", "0,5", "-12", "-0,5", "3", "0"},
                     {"0", "0", "1", "0", "0", "1", "0", "1"},
                     {"0", "0", "0", "0,75", "-20", "0,5", "-6", "0"}});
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
        showActive();
    }

    void cleanup()
    {
        drive::closeWindows(form, about);
        QCOMPARE(rec.errors, QStringList());
    }

    // The worked example of the minimum, typed, Calculate clicked; every state
    // on the way; New; editing back only with the next selection.
    void minimumExampleByMouse()
    {
        checkPhase(Phase::Start);
        QVERIFY(src()->editing());
        drive::typeMinimumExample(src());
        QCOMPARE(Problem.Basis[1], 3);
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(Problem.SrcTable(1, 5), state::Extended(5));

        inSearch([this] {
            checkPhase(Phase::Searching);
            QVERIFY(!Problem.Paused);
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
        checkPhase(Phase::AfterRun);
        QVERIFY(!Problem.Paused);
        QVERIFY(!Problem.StopRequested);
        // The user's basis is back; the working table is the final one.
        QCOMPARE(Problem.Basis[1], 3);
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(Problem.WorkTable(3, 5), state::Extended(-8));

        // Locked: the spin edits beep and keep their values, Min/Max is inert,
        // the source grid takes nothing.
        drive::click(f().SpinEdit_m, Qt::LeftButton, QPoint(10, 11));
        drive::key(Qt::Key_Up);
        QCOMPARE(rec.beeps, 1);
        QCOMPARE(f().SpinEdit_m->value(), 2);
        QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
        QVERIFY(f().RadioButton_Min->isChecked());
        drive::clickCell(src(), 2, 2);
        typingChangesNothing();

        drive::click(f().BitBtn_New);
        checkPhase(Phase::AfterNew);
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
        typingChangesNothing();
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
        drive::click(f().SpinEdit_m, Qt::LeftButton, QPoint(10, 11));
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
        checkPhase(Phase::AfterRun);
        QCOMPARE(drive::text(src(), 5, 1), QStringLiteral("9"));
        // Leaving the cell while the input is locked commits what it shows.
        drive::click(f().SpinEdit_m, Qt::LeftButton, QPoint(10, 11));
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
        QTest::qWait(5);
        inSearch([this] { drive::click(f().BitBtn_Stop); });
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 2);
        QCOMPARE(res()->rowCount(), 5);
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog().mid(0, 4));
        checkPhase(Phase::AfterRun);
    }

    // Pause holds the search (no pivot while paused), Pause again resumes
    // it, and the final message names the same step.
    void pauseAndResume()
    {
        drive::typeMinimumExample(src());
        int pumpsWhenPaused = 0;
        inSearch([&] {
            drive::click(f().BitBtn_Pause);
            QVERIFY(Problem.Paused);
            pumpsWhenPaused = f().pumps;
            QTimer::singleShot(40, [&] {
                checkPhase(Phase::Searching);
                QVERIFY(Problem.Paused);
                // Idle: no pivot made, a handful of wake-ups at most.
                QCOMPARE(Problem.Basis[1], 3);
                QCOMPARE(Problem.Basis[2], 4);
                QCOMPARE(Problem.WorkTable(3, 5), state::Extended(0));
                QVERIFY(f().pumps - pumpsWhenPaused < 100); // a spinning pause makes thousands
                QVERIFY(rec.messages.isEmpty());
                drive::click(f().BitBtn_Pause);
                QVERIFY(!Problem.Paused);
            });
        });
        drive::click(f().BitBtn_Count);
        QVERIFY(pumpsWhenPaused > 0);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
        checkPhase(Phase::AfterRun);
        QVERIFY(!Problem.Paused);
    }

    // Stop while running, and Stop while paused: the search ends without a
    // message and without a final block; the basis comes back; the next
    // The search owns Basis while it runs. Paused after its first pivot (X2
    // has replaced X4 in row 2), a click on row 2's label and then on a value
    // cell commits no name into it: the final block carries the search's
    // labels, and the user's basis comes back after the run.
    void pausedSearchKeepsItsBasis()
    {
        // Maximum of 3 x1 + 5 x2 with x1 <= 4, 2 x2 <= 12, 3 x1 + 2 x2 <= 18:
        // X2 enters row 2, then X1 row 3; the optimum 36 at step 2.
        typeProblem(3, 5, {"X3", "X4", "X5"},
                    {{"1", "0", "1", "0", "0", "4"},
                     {"0", "2", "0", "1", "0", "12"},
                     {"3", "2", "0", "0", "1", "18"},
                     {"-3", "-5", "0", "0", "0", "0"}});
        drive::click(f().RadioButton_Max);
        int basisWhenPaused = 0;
        bool clickedWhilePaused = false;
        f().onPump = [&] {
            if (f().pumps == 2) {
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
        f().onPump = nullptr;

        QCOMPARE(basisWhenPaused, 2);
        QVERIFY(clickedWhilePaused);
        QCOMPARE(rec.messages,
                 QStringList{QStringLiteral("Успіх: на кроці 2 (з 10 кроків) знайдено максимум цільової функції "
                                            "L(x),\rрівний 36")});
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

    // Calculate starts unpaused and runs Beale's cycle into the vertex limit.
    void stop_data()
    {
        QTest::addColumn<bool>("paused");
        QTest::newRow("running") << false;
        QTest::newRow("paused") << true;
    }
    void stop()
    {
        QFETCH(bool, paused);
        typeBeale();
        inSearch([&] {
            checkPhase(Phase::Searching);
            if (paused) {
                drive::click(f().BitBtn_Pause);
                QTimer::singleShot(20, [&] { drive::click(f().BitBtn_Stop); });
            } else {
                drive::click(f().BitBtn_Stop);
            }
        });
        drive::click(f().BitBtn_Count);
        QVERIFY(rec.messages.isEmpty());
        QCOMPARE(res()->rowCount(), 6);
        checkPhase(Phase::AfterRun);
        QVERIFY(Problem.StopRequested);
        QCOMPARE(Problem.Paused, paused);
        // Stopped before any pivot.
        QCOMPARE(Problem.WorkTable(4, 4), state::Extended(0.75L));
        QCOMPARE(Problem.Basis[1], 1);
        QCOMPARE(Problem.Basis[3], 3);

        drive::click(f().BitBtn_Count);
        const QString limit = QStringLiteral("Невідома помилка: Рішення не знайдено\r(пройдено всі 35 вершини, "
                                             "але умови мінімуму не виявлено)");
        QCOMPARE(rec.messages, QStringList{limit});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        QCOMPARE(rec.beeps, 0);
        QCOMPARE(res()->rowCount(), 6); // no final block
        QVERIFY(!Problem.Paused);
        QVERIFY(!Problem.StopRequested);
        QCOMPARE(Problem.Basis[1], 1); // the user's basis, not the cycle's
        QCOMPARE(Problem.Basis[2], 2);
        checkPhase(Phase::AfterRun);
    }

    // Closing at rest, during a search and while paused, by the Exit button,
    // the close box and Alt+F4. During a search the search ends silently,
    // the run restores the basis and the buttons, then the window goes.
    void closing_data()
    {
        QTest::addColumn<int>("how"); // 0 Exit button, 1 close box, 2 Alt+F4
        QTest::addColumn<int>("when"); // 0 at rest, 1 searching, 2 paused
        const char *hows[] = {"Exit", "close box", "Alt+F4"};
        const char *whens[] = {"at rest", "searching", "paused"};
        for (int how = 0; how < 3; ++how)
            for (int when = 0; when < 3; ++when) QTest::addRow("%s %s", hows[how], whens[when]) << how << when;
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
        typeBeale();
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
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("duplicate basis") << QStringList{"X3", "x3"}
                                         << QList<QStringList>{{"1", "1", "1", "0", "5"},
                                                               {"0", "1", "0", "1", "3"},
                                                               {"1", "2", "0", "0", "0"}}
                                         << dup(1, 2, 3);
        QTest::newRow("zero pivot") << QStringList{"X1", "X2"}
                                    << QList<QStringList>{{"2", "4", "1", "0", "5"},
                                                          {"1", "2", "0", "1", "3"},
                                                          {"1", "2", "0", "0", "0"}}
                                    << zeroPivot(2, 2);
    }
    void inputErrors()
    {
        QFETCH(QStringList, basis);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        typeProblem(2, 4, basis, rows);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{message});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        QCOMPARE(rec.beeps, 1);
        checkPhase(Phase::Start);
        QCOMPARE(Problem.Basis[1], basis[0].mid(1).toInt());
        // Still editable: the source grid takes a selection and typing.
        drive::typeCell(src(), 1, 1, QStringLiteral("3"));
        QCOMPARE(drive::text(src(), 1, 1), QStringLiteral("3"));
    }

    // The maximum: on the minimum's step-0 table (box B) and unbounded (box C).
    void maximum_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("B") << QList<QStringList>{{"1", "1", "1", "0", "5"},
                                                 {"0", "1", "0", "1", "3"},
                                                 {"1", "2", "0", "0", "0"}}
                           << QStringLiteral("Успіх: на кроці 0 (з 6 кроків) знайдено максимум цільової функції L(x),"
                                             "\rрівний 0");
        QTest::newRow("C") << QList<QStringList>{{"-1", "1", "1", "0", "2"},
                                                 {"0", "1", "0", "1", "3"},
                                                 {"-1", "0", "0", "0", "0"}}
                           << QStringLiteral("Рішення не знайдено: на кроці 0 виявлено,\r"
                                             "що область визначення необмежена згори");
    }
    void maximum()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
        QVERIFY(!f().minimumChosen());
        typeProblem(2, 4, {"X3", "X4"}, rows);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{message});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Information);
        QCOMPARE(res()->rowCount(), 5); // step 0 alone
        QStringList step0{QStringLiteral("Крок 0:|||||"), QStringLiteral("X3|") + rows[0].join(QLatin1Char('|')),
                          QStringLiteral("X4|") + rows[1].join(QLatin1Char('|')),
                          QStringLiteral("L(x)|") + rows[2].join(QLatin1Char('|'))};
        QCOMPARE(drive::gridRows(res()), step0);
        checkPhase(Phase::AfterRun);
        QVERIFY(f().RadioButton_Max->isChecked());
    }
};

QTEST_MAIN(TestWindowRuns)
#include "test_window_runs.moc"
