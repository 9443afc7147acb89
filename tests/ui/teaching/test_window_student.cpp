// The student chooses the pivot, through the window: the option by its key
// and the results grid's menu, choices by a click and Enter, by the arrow
// keys and Enter, by a double click; the hint's stages by Ctrl+H and the
// menu; the step back by Backspace and Ctrl+Z; the outcome box with the
// counts of the choices.
#include <QtTest>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>

#include "solver/LogModel.h"
#include "support/WindowTest.h"
#include "ui/fractions/FractionView.h"

using drive::Problem;

namespace {

const QString CR = QStringLiteral("\r");

QStringList block(int step, const QStringList &rows, bool first = false, const QString &note = {})
{
    QStringList out;
    if (!first) out << QStringLiteral("|||||");
    out << QStringLiteral("Крок %1:|%2||||").arg(step).arg(note);
    return out + rows;
}

// The minimum's worked example: step 0; X1 entered in row 1 (off the rule,
// which takes X2); then X2 in row 2, the optimum.
const QStringList Step0 = {QStringLiteral("X3|1|1|1|0|5"), QStringLiteral("X4|0|1|0|1|3"),
                           QStringLiteral("L(x)|1|2|0|0|0")};
const QStringList X1First = {QStringLiteral("X1|1|1|1|0|5"), QStringLiteral("X4|0|1|0|1|3"),
                             QStringLiteral("L(x)|0|1|-1|0|-5")};
const QStringList Optimum = {QStringLiteral("X1|1|0|1|-1|2"), QStringLiteral("X2|0|1|0|1|3"),
                             QStringLiteral("L(x)|0|0|-1|-1|-8")};
const QString OffRule =
    QStringLiteral("Ведучий стовпець X1 обрано не за правилом найбільшого за модулем (за правилом — X2)");

QString counts(int refused, int noted)
{
    return CR + CR
           + QStringLiteral("Ваших виборів ведучого елемента відхилено: %1; прийнято із зауваженням: %2.")
                 .arg(refused)
                 .arg(noted);
}

} // namespace

class TestWindowStudent : public support::WindowTest {
    Q_OBJECT

    QAction *action(const char *name) { return f().findChild<QAction *>(QLatin1String(name)); }

    // Runs `steps[i]` at the i-th wait of the search (1-based), Stop past them.
    void script(const QList<std::function<void()>> &steps)
    {
        f().insteadOfWait = [this, steps]() -> bool {
            const int at = f().waits - 1;
            if (at < steps.size())
                steps[at]();
            else
                drive::click(f().BitBtn_Stop);
            return true;
        };
    }

private slots:
    // Off at start, its key and the menu switch it; the hint and the step
    // back are greyed outside a run in which the student chooses, and
    // Backspace and Enter in the results grid do nothing new then.
    void optionByKeyAndMenu()
    {
        QAction *student = action("Action_StudentChooses");
        QAction *hint = action("Action_Hint");
        QAction *back = action("Action_StepBack");
        QVERIFY(student && hint && back);
        QVERIFY(!student->isChecked());
        QVERIFY(!hint->isEnabled() && !back->isEnabled());
        QCOMPARE(hint->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
        QCOMPARE(back->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));

        drive::clickCell(src(), 1, 1);
        drive::key(Qt::Key_F9, Qt::ControlModifier);
        QVERIFY(student->isChecked());
        drive::clickCell(res(), 1, 1);
        QMenu *menu = drive::contextMenu(res(), 1, 1);
        CHOOSE(menu, "Action_StudentChooses");
        QVERIFY(!student->isChecked());
        ACTIVATE(&f());

        // A plain step-by-step run: Enter and Backspace in the results grid
        // ask nothing of it, Ctrl+H and Ctrl+Z neither.
        TYPE_PROBLEM(f(), problems::MinimumExample);
        drive::key(Qt::Key_F9);
        script({[&] {
                    drive::clickCell(res(), 2, 2);
                    drive::key(Qt::Key_Return);
                    drive::key(Qt::Key_Backspace);
                    drive::key(Qt::Key_H, Qt::ControlModifier);
                    drive::key(Qt::Key_Z, Qt::ControlModifier);
                    QVERIFY(!solver::Teaching.ChoiceRequested && !solver::Teaching.BackRequested
                            && !solver::Teaching.HintRequested);
                    drive::key(Qt::Key_F10);
                },
                [&] { drive::key(Qt::Key_F10); }, [&] { drive::key(Qt::Key_F10); }});
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
    }

    // The worked example by the student's hand: a click on a row that is
    // not the smallest ratio and Enter (refused); the arrow keys to X1's
    // cell and Enter (taken, off the rule: the note beside the block's
    // title); a double click on the pivot (taken); the optimum's box at
    // once, with the counts.
    void choicesByClickKeysAndDoubleClick()
    {
        TYPE_PROBLEM(f(), problems::MinimumExample);
        drive::key(Qt::Key_F9, Qt::ControlModifier);
        QStringList seen;
        script({[&] {
                    QVERIFY(action("Action_Hint")->isEnabled());
                    drive::clickCell(res(), 2, 2); // X2 in row X3: ratio 5 against X4's 3
                    drive::key(Qt::Key_Return);
                },
                [&] {
                    seen << drive::gridRows(res()).join(QLatin1Char('/'));
                    drive::key(Qt::Key_Left); // to X1 in row X3
                    drive::key(Qt::Key_Return);
                },
                [&] {
                    seen << drive::gridRows(res()).join(QLatin1Char('/'));
                    drive::doubleClickCell(res(), 2, 8); // X2 in row X4 of step 1
                }});
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages,
                 (QStringList{QStringLiteral("Рядок X3 не дає найменшого відношення b_i / a_ij у стовпці X2:") + CR
                                  + QStringLiteral("у рядку X3 воно 5, а в рядку X4 — 3."),
                              drive::boxA() + counts(1, 1)}));
        QCOMPARE(rec.kinds, (QList<ui::MsgKind>{ui::MsgKind::Warning, ui::MsgKind::Information}));
        QCOMPARE(seen.value(0), block(0, Step0, true).join(QLatin1Char('/')));
        QCOMPARE(seen.value(1), (block(0, Step0, true) + block(1, X1First, false, OffRule)).join(QLatin1Char('/')));
        QCOMPARE(drive::gridRows(res()), block(0, Step0, true) + block(1, X1First, false, OffRule) + block(2, Optimum));
        QVERIFY(!action("Action_Hint")->isEnabled());
        QVERIFY(!action("Action_StepBack")->isEnabled());

        // In fractions the student's pivots are replayed; X1 off the rule
        // is the student's choice, not a divergence of rounding: no row
        // under the log says otherwise.
        QSignalSpy shown(f().fractionView(), &ui::FractionView::shown);
        drive::key(Qt::Key_F8);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        QCOMPARE(drive::gridRows(res()), block(0, Step0, true) + block(1, X1First, false, OffRule) + block(2, Optimum));
    }

    // The line under the log: hidden at start and in a plain step-by-step
    // run, shown while the student's run waits, with the dual method's own
    // rule when that method makes the table; hidden again at the end.
    void guideLine_data()
    {
        QTest::addColumn<problems::Problem>("problem");
        QTest::addColumn<bool>("artificial");
        QTest::addColumn<QString>("guide");
        QTest::newRow("primal") << problems::MinimumExample << false
                                << QStringLiteral("Оберіть ведучий елемент у останній таблиці і натисніть Enter");
        QTest::newRow("dual") << problems::DualExample << true
                              << QStringLiteral("Двоїстий симплекс-метод: ведучий рядок — з найменшим від'ємним b, "
                                                "стовпець — з найменшим |Δj / a_rj| серед a_rj < 0; елемент бере "
                                                "програма: натисніть «Крок» (F10)");
    }
    void guideLine()
    {
        QFETCH(problems::Problem, problem);
        QFETCH(bool, artificial);
        QFETCH(QString, guide);
        auto *line = f().findChild<QLabel *>(QStringLiteral("Label_StudentGuide"));
        QVERIFY(line);
        QVERIFY(!line->isVisible());
        const int gridHeight = res()->height();

        TYPE_PROBLEM(f(), problem);
        if (artificial) drive::key(Qt::Key_F7);
        drive::key(Qt::Key_F9);
        bool shownInPlainRun = true;
        script({[&] {
                    shownInPlainRun = line->isVisible();
                    drive::key(Qt::Key_F10);
                },
                [&] { drive::key(Qt::Key_F10); }, [&] { drive::key(Qt::Key_F10); }, [&] { drive::key(Qt::Key_F10); }});
        drive::click(f().BitBtn_Count);
        QVERIFY(!shownInPlainRun);

        drive::key(Qt::Key_F9); // off again: the student's run alone
        drive::key(Qt::Key_F9, Qt::ControlModifier);
        f().waits = 0; // the script counts this run's waits
        QString seen;
        bool visible = false;
        script({[&] {
            visible = line->isVisible();
            seen = line->text();
        }});
        drive::click(f().BitBtn_Count);
        QVERIFY(visible);
        QCOMPARE(seen, guide);
        QVERIFY(!line->isVisible());
        QTRY_COMPARE(res()->height(), gridHeight); // the layout settles on its own event
    }

    // «Пауза» in a student's run has nothing to resume into: the run keeps
    // waiting for the student's choice, and never ends on its own.
    void pauseKeepsTheRunWaiting()
    {
        TYPE_PROBLEM(f(), problems::MinimumExample);
        drive::key(Qt::Key_F9, Qt::ControlModifier);
        QStringList seen;
        script({[&] { drive::click(f().BitBtn_Pause); },
                [&] {
                    seen << drive::gridRows(res()).join(QLatin1Char('/'));
                    drive::click(f().BitBtn_Pause);
                }});
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList());
        QCOMPARE(seen, QStringList{block(0, Step0, true).join(QLatin1Char('/'))});
    }

    // Ctrl+H three times and once more from the menu; F10 the rule's pass;
    // Backspace back to step 0, where Ctrl+Z is refused; the run then ends
    // as the free run.
    void hintAndStepBack()
    {
        TYPE_PROBLEM(f(), problems::MinimumExample);
        drive::key(Qt::Key_F9, Qt::ControlModifier);
        QStringList seen;
        script({[&] {
                    drive::clickCell(res(), 1, 1);
                    drive::key(Qt::Key_H, Qt::ControlModifier);
                },
                [&] { drive::key(Qt::Key_H, Qt::ControlModifier); },
                [&] {
                    QMenu *menu = drive::contextMenu(res(), 1, 1);
                    CHOOSE(menu, "Action_Hint");
                },
                [&] { drive::key(Qt::Key_F10); },
                [&] {
                    seen << drive::gridRows(res()).join(QLatin1Char('/'));
                    drive::clickCell(res(), 1, 1);
                    drive::key(Qt::Key_Backspace);
                },
                [&] {
                    seen << drive::gridRows(res()).join(QLatin1Char('/'));
                    drive::key(Qt::Key_Z, Qt::ControlModifier);
                },
                [&] { drive::key(Qt::Key_F10); }, [&] { drive::key(Qt::Key_F10); }});
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages,
                 (QStringList{
                     QStringLiteral("Підказка 1 з 3: ведучий стовпець — X2") + CR
                         + QStringLiteral("(оцінка 2, найбільша за модулем серед тих, що покращують цільову функцію)."),
                     QStringLiteral("Підказка 2 з 3: ведучий рядок — X4") + CR
                         + QStringLiteral("(найменше відношення b_i / a_ij = 3)."),
                     QStringLiteral("Підказка 3 з 3: ведучий елемент — 1 (рядок X4, стовпець X2)") + CR
                         + QStringLiteral("відношення 3 / 1 = 3."),
                     QStringLiteral("Це початкова таблиця: кроку назад немає."),
                     drive::boxA() + counts(0, 0),
                 }));
        QCOMPARE(seen.value(1), block(0, Step0, true).join(QLatin1Char('/')));
        QCOMPARE(seen.value(0).count(QStringLiteral("Крок")), 2);
        QCOMPARE(res()->cellText(0, 6), QStringLiteral("Крок 1:"));
    }
};

QTEST_MAIN(TestWindowStudent)
#include "test_window_student.moc"
