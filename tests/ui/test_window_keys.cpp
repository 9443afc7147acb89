// The window's keyboard and mouse rules under real events: the read-only
// results grid, its empty context menu, the access keys (with the Latin keys
// of the Ukrainian layout), Enter and the default button, the tab order in a
// real search, the splitter limit and the read-only spin edits.
#include <QtTest>

#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <memory>

#include "support/WindowTest.h"
#include "ui/SourceGridMenu.h"
#include "ui/controls/Splitter.h"

using drive::AboutWatcher;
using drive::inSearch;
using drive::Problem;

class TestWindowKeys : public support::WindowTest {
    Q_OBJECT

    void runMinimumExample()
    {
        drive::typeMinimumExample(src());
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(res()->rowCount(), 10);
        rec.clear();
        ACTIVATE(&f());
    }

private slots:
    // ---- the results grid ----

    void resultsGridMoves_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row"); // -1 / -2: above / below the start row
        // clang-format off
        QTest::newRow("Right") << int(Qt::Key_Right) << 0 << 3 << 5;
        QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 1 << 5;
        QTest::newRow("Up") << int(Qt::Key_Up) << 0 << 2 << 4;
        QTest::newRow("Down") << int(Qt::Key_Down) << 0 << 2 << 6;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0 << 0 << 5;
        QTest::newRow("End") << int(Qt::Key_End) << 0 << 5 << 5;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << 3 << 5;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 1 << 5;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 0 << 2 << -1;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << 2 << -2;
        // clang-format on
    }
    void resultsGridMoves()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(int, col);
        QFETCH(int, row);
        STEP(runMinimumExample());
        const QStringList log = drive::gridRows(res());
        drive::clickCell(res(), 2, 5);
        QCOMPARE(res()->col(), 2);
        QCOMPARE(res()->row(), 5);
        drive::key(Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(res()->col(), col);
        if (row == -1)
            QVERIFY(res()->row() < 5);
        else if (row == -2)
            QVERIFY(res()->row() > 5);
        else
            QCOMPARE(res()->row(), row);
        QVERIFY(res()->hasFocus());
        QCOMPARE(drive::gridRows(res()), log);
    }

    // Nothing typed changes the log, with the grid's editor closed or open;
    // Enter neither opens the editor nor presses Calculate; Esc does nothing.
    void resultsGridTakesNothing()
    {
        STEP(runMinimumExample());
        const QStringList log = drive::gridRows(res());
        drive::clickCell(res(), 3, 7);
        struct K {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            QString text;
        };
        const QList<K> keys{{Qt::Key_Delete, {}, {}},
                            {Qt::Key_Backspace, {}, QStringLiteral("\b")},
                            {Qt::Key_F2, {}, {}},
                            {Qt::Key_Space, {}, QStringLiteral(" ")},
                            {Qt::Key_7, {}, QStringLiteral("7")},
                            {Qt::Key_Minus, {}, QStringLiteral("-")},
                            {Qt::Key_A, {}, QStringLiteral("a")},
                            {Qt::Key(QChar(u'Ж').unicode()), {}, QStringLiteral("ж")},
                            {Qt::Key_Insert, Qt::ShiftModifier, {}},
                            {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")},
                            {Qt::Key_Return, {}, QStringLiteral("\r")},
                            {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")},
                            {Qt::Key_Escape, {}, QStringLiteral("\x1b")}};
        for (int round = 0; round < 2; ++round) {
            for (const K &k : keys) {
                drive::key(k.key, k.mods, k.text);
                const QString name = QKeySequence(int(k.key) | int(k.mods)).toString();
                QVERIFY2(!res()->isEditorOpen() || round == 1, qPrintable(name));
                QVERIFY2(res()->col() == 3 && res()->row() == 7, qPrintable(name));
            }
            QCOMPARE(drive::gridRows(res()), log);
            QCOMPARE(res()->col(), 3);
            QCOMPARE(res()->row(), 7);
            QVERIFY(rec.messages.isEmpty()); // Calculate was not pressed
            QVERIFY(f().BitBtn_New->isEnabled());
            QVERIFY(f().isVisible());
            // A click into the current cell may open the grid's editor: the
            // key handlers govern it too.
            drive::clickCell(res(), 3, 7);
            if (!res()->isEditorOpen()) drive::doubleClickCell(res(), 3, 7);
        }
        QCOMPARE(drive::text(res(), 3, 7), QStringLiteral("1"));
        QTest::mouseClick(res()->viewport(), Qt::MiddleButton, {}, res()->cellRect(3, 7).center());
        QCOMPARE(drive::gridRows(res()), log);
    }

    void altF4ClosesFromTheResultsGrid()
    {
        STEP(runMinimumExample());
        drive::clickCell(res(), 1, 2);
        drive::key(Qt::Key_F4, Qt::AltModifier);
        QVERIFY(f().terminated());
        QVERIFY(!f().isVisible());
    }

    // A right-click offers PopupMenu1 while the results grid has the focus,
    // the source grid's own menu on the source grid (its cell editor too),
    // and no menu anywhere else.
    void contextMenu()
    {
        QMenu *sourceMenu = f().sourceGridMenu();
        drive::rightClick(src()->viewport(), src()->cellRect(2, 2).center());
        QCOMPARE(QApplication::activePopupWidget(), sourceMenu);
        QTest::keyClick(sourceMenu, Qt::Key_Escape);
        ACTIVATE(&f());
        drive::typeCell(src(), 2, 2, QStringLiteral("4"));
        QVERIFY(src()->isEditorOpen());
        drive::rightClick(src()->inplaceEditor(), QPoint(3, 3));
        QCOMPARE(QApplication::activePopupWidget(), sourceMenu);
        QTest::keyClick(sourceMenu, Qt::Key_Escape);
        ACTIVATE(&f());
        QCOMPARE(src()->cellText(2, 2), QStringLiteral("4"));
        drive::rightClick(f().BitBtn_About, QPoint(5, 5));
        drive::rightClick(f().SpinEdit_m, QPoint(5, 5));
        drive::rightClick(f().GroupBox2, QPoint(5, 5));
        QCOMPARE(QApplication::activePopupWidget(), nullptr);

        drive::clickCell(res(), 1, 1);
        QCOMPARE(f().popupMenu(), f().PopupMenu1);
        drive::rightClick(res()->viewport(), res()->cellRect(2, 1).center());
        QCOMPARE(QApplication::activePopupWidget(), f().PopupMenu1);
        QTest::keyClick(f().PopupMenu1, Qt::Key_Escape);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        ACTIVATE(&f());
        // While the results grid has the focus the menu is the window's.
        drive::rightClick(f().Panel2, QPoint(2, 2));
        QCOMPARE(QApplication::activePopupWidget(), f().PopupMenu1);
        QTest::keyClick(f().PopupMenu1, Qt::Key_Escape);
        ACTIVATE(&f());

        drive::clickCell(src(), 1, 1);
        QCOMPARE(f().popupMenu(), nullptr);
        drive::rightClick(res()->parentWidget(), QPoint(3, 3)); // the group box: the grid keeps no focus
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
    }

    // ---- access keys ----

    // Alt+П opens About in each of the four states, wherever the focus is;
    // the same key on a Latin layout (G) does too. During a search the search
    // does not advance while About is open.
    void aboutInEveryState_data()
    {
        QTest::addColumn<QChar>("letter");
        // clang-format off
        QTest::newRow("П") << QChar(u'П');
        QTest::newRow("G on a Latin layout") << QChar(u'g');
        // clang-format on
    }
    void aboutInEveryState()
    {
        QFETCH(QChar, letter);
        AboutWatcher watcher;
        drive::alt(letter); // at start
        QCOMPARE(watcher.shown, 1);
        ACTIVATE(&f());
        drive::typeMinimumExample(src());
        drive::typeCell(src(), 3, 3, QStringLiteral("0")); // the editor open
        drive::alt(letter);
        QCOMPARE(watcher.shown, 2);
        ACTIVATE(&f());
        QVERIFY(!Problem.Paused);

        long long pumpsAtShow = -1, pumpsAtOk = -1;
        inSearch([&] {
            watcher.check = [&] {
                pumpsAtShow = f().passes;
                // The box's loop goes on until a search that went on would
                // have passed: its pump rested, a round of the queue after.
                QTRY_VERIFY(f().pumpRested());
                QVERIFY(drive::settle());
                pumpsAtOk = f().passes;
            };
            drive::alt(letter); // during the search
            watcher.check = nullptr;
            QCOMPARE(watcher.shown, 3);
            ACTIVATE(&f());
        });
        drive::click(f().BitBtn_Count);
        QVERIFY(pumpsAtShow > 0);
        QCOMPARE(pumpsAtOk, pumpsAtShow); // the search stood still
        QVERIFY(!Problem.Paused);         // Pause shares the letter but is not pressed
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());

        ACTIVATE(&f());
        drive::clickCell(res(), 2, 2);
        drive::alt(letter); // after the run
        QCOMPARE(watcher.shown, 4);
        ACTIVATE(&f());
        drive::click(f().BitBtn_New);
        drive::alt(letter); // after New
        QCOMPARE(watcher.shown, 5);
    }

    // Alt+Р only while Calculate is enabled, Alt+Н only after a run, Alt+В
    // closes; on a Latin layout H, Y and D do the same.
    void countNewExit_data()
    {
        QTest::addColumn<QChar>("count");
        QTest::addColumn<QChar>("newRun");
        QTest::addColumn<QChar>("exit");
        // clang-format off
        QTest::newRow("Ukrainian layout") << QChar(u'Р') << QChar(u'Н') << QChar(u'В');
        QTest::newRow("Latin layout") << QChar(u'h') << QChar(u'y') << QChar(u'd');
        // clang-format on
    }
    void countNewExit()
    {
        QFETCH(QChar, count);
        QFETCH(QChar, newRun);
        QFETCH(QChar, exit);
        drive::typeMinimumExample(src());
        drive::alt(newRun); // New is disabled at start
        QVERIFY(Problem.SrcTable(1, 5) == 5 && !Problem.InputLocked);
        QVERIFY(!f().BitBtn_New->isEnabled());

        int countsInSearch = 0;
        inSearch([&] {
            drive::alt(count); // disabled during the search
            drive::alt(newRun);
            countsInSearch = rec.messages.size();
            QVERIFY(!f().BitBtn_Count->isEnabled());
            QVERIFY(f().BitBtn_Stop->isEnabled());
        });
        drive::alt(count);
        QCOMPARE(countsInSearch, 0);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QVERIFY(f().BitBtn_New->isEnabled());
        QVERIFY(Problem.InputLocked);

        drive::alt(newRun);
        QVERIFY(!f().BitBtn_New->isEnabled());
        QVERIFY(!Problem.InputLocked);
        QCOMPARE(res()->rowCount(), 2);
        drive::alt(newRun); // once only
        QVERIFY(!f().terminated());

        drive::alt(count); // enabled after New
        QCOMPARE(rec.messages.size(), 2);
        QVERIFY(f().isVisible());
        drive::alt(exit);
        QVERIFY(f().terminated());
        QVERIFY(!f().isVisible());
    }

    // ---- Enter and the default button ----

    // Enter in an open editor of the source grid commits the cell and then
    // presses Calculate: the run solves what the cell shows.
    void enterInTheOpenEditorCommitsThenCalculates_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("a number") << "5" << "5";
        QTest::newRow("text that does not convert") << "5-" << "0";
        // clang-format on
    }
    void enterInTheOpenEditorCommitsThenCalculates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        drive::typeMinimumExample(src());
        drive::typeCell(src(), 5, 1, QStringLiteral("0"));
        drive::clickCell(src(), 1, 1);
        QCOMPARE(Problem.SrcTable(1, 5), state::Extended(0));
        drive::typeCell(src(), 5, 1, typed);
        QVERIFY(src()->isEditorOpen());
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QCOMPARE(drive::text(src(), 5, 1), shown);
        QCOMPARE(Problem.SrcTable(1, 5), state::textToNumber(shown.toStdString()).value());
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(drive::text(res(), 5, 2), shown); // step 0 shows the value solved
        if (typed == QLatin1String("5")) QCOMPARE(rec.messages.value(0), drive::boxA());
    }

    void enterAndTheDefaultButton()
    {
        drive::typeMinimumExample(src());
        // The source grid takes Enter while its editing is on (its key
        // filter swallows the character, so nothing else happens).
        QVERIFY(!src()->isEditorOpen());
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QVERIFY(!src()->isEditorOpen());
        QVERIFY(rec.messages.isEmpty());
        // On "L(x)" editing is off: Enter presses Calculate.
        drive::clickCell(src(), 0, 3);
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QCOMPARE(rec.messages.size(), 1);
        ACTIVATE(&f());
        // A focused button takes Enter: New.
        f().BitBtn_New->setFocus(Qt::TabFocusReason);
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QVERIFY(!f().BitBtn_New->isEnabled());
        QCOMPARE(rec.messages.size(), 1);
        // The spin edits and the radio buttons do not take it.
        drive::clickSpinText(f().SpinEdit_n);
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QCOMPARE(rec.messages.size(), 2);
        ACTIVATE(&f());
        drive::click(f().BitBtn_New);
        f().RadioButton_Min->setFocus(Qt::TabFocusReason);
        drive::key(Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r"));
        QCOMPARE(rec.messages.size(), 3);
        ACTIVATE(&f());
        // The results grid takes Enter and does nothing with it.
        drive::clickCell(res(), 1, 2);
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QCOMPARE(rec.messages.size(), 3);
        // A focused About button opens About rather than pressing Calculate.
        AboutWatcher watcher;
        f().BitBtn_About->setFocus(Qt::TabFocusReason);
        drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
        QCOMPARE(watcher.shown, 1);
        QCOMPARE(rec.messages.size(), 3);
        ACTIVATE(&f());
        // During a search Calculate is disabled: Enter presses nothing.
        QTRY_VERIFY(f().pumpRested());
        inSearch([&] {
            drive::clickSpinText(f().SpinEdit_m);
            drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
            drive::click(f().BitBtn_Stop);
        });
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 3); // stopped: no message, no second run
        QVERIFY(f().BitBtn_Count->isEnabled());
    }

    // ---- a command that disables itself hands the keyboard to no one ----

    // A button clicked by mouse keeps the focus until the program disables
    // it (the run's lock and unlock, New). No other control takes it then:
    // the window keeps the keyboard, Enter goes to Calculate while it is
    // enabled and Space to nothing, and the access keys work as ever.
    void disabledButtonHandsTheFocusToNoOne_data()
    {
        QTest::addColumn<QString>("clicked"); // the button the user clicked
        QTest::addColumn<bool>("during");     // the key comes during the search, or after it
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("boxes");      // outcome boxes at the end
        QTest::addColumn<int>("abouts");     // About boxes shown
        QTest::addColumn<int>("resultRows"); // rows of the results grid at the end

        // clang-format off
        QTest::newRow("Calculate, Space during the search") << "Count" << true << "Space" << 1 << 0 << 10;
        QTest::newRow("Calculate, Enter during the search") << "Count" << true << "Enter" << 1 << 0 << 10;
        QTest::newRow("Calculate, Alt+П during the search") << "Count" << true << "Alt+П" << 1 << 1 << 10;
        QTest::newRow("Calculate, Enter after the run") << "Count" << false << "Enter" << 2 << 0 << 10;
        QTest::newRow("Calculate, Space after the run") << "Count" << false << "Space" << 1 << 0 << 10;
        QTest::newRow("Pause and resume, Enter after the run") << "Pause" << false << "Enter" << 2 << 0 << 10;
        QTest::newRow("Pause and resume, Space after the run") << "Pause" << false << "Space" << 1 << 0 << 10;
        QTest::newRow("Pause, Stop, Enter after the run") << "Stop" << false << "Enter" << 1 << 0 << 10;
        QTest::newRow("Pause, Stop, Alt+Н after the run") << "Stop" << false << "Alt+Н" << 0 << 0 << 2;
        QTest::newRow("New, Enter") << "New" << false << "Enter" << 2 << 0 << 10;
        QTest::newRow("New, Space") << "New" << false << "Space" << 1 << 0 << 2;
        // clang-format on
    }
    void disabledButtonHandsTheFocusToNoOne()
    {
        QFETCH(QString, clicked);
        QFETCH(bool, during);
        QFETCH(QString, key);
        QFETCH(int, boxes);
        QFETCH(int, abouts);
        QFETCH(int, resultRows);

        AboutWatcher watcher;
        const auto press = [&] {
            // The window has the keyboard and no control has the focus.
            QCOMPARE(QApplication::activeWindow(), &f());
            QCOMPARE(QApplication::focusWidget(), nullptr);
            if (key == QLatin1String("Space"))
                drive::key(Qt::Key_Space, {}, QStringLiteral(" "));
            else if (key == QLatin1String("Enter"))
                drive::key(Qt::Key_Return, {}, QStringLiteral("\r"));
            else
                drive::alt(key.back());
        };
        drive::typeMinimumExample(src());
        drive::SearchWatchdog watchdog(f());
        inSearch([&] {
            if (clicked == QLatin1String("Pause") || clicked == QLatin1String("Stop")) drive::click(f().BitBtn_Pause);
            if (clicked == QLatin1String("Pause")) drive::click(f().BitBtn_Pause); // resumed
            if (clicked == QLatin1String("Stop")) drive::click(f().BitBtn_Stop);
            watchdog.start();
            if (during) {
                press();
                QVERIFY(!Problem.Paused && !Problem.StopRequested); // the search goes on
            }
        });
        drive::click(f().BitBtn_Count);
        QVERIFY2(!watchdog.fired, "the search went on after Pause or Stop");
        if (abouts > 0) ACTIVATE(&f()); // the About box had the keyboard
        if (clicked == QLatin1String("New")) drive::click(f().BitBtn_New);
        if (!during) press();

        QCOMPARE(watcher.shown, abouts);
        QCOMPARE(rec.messages.size(), boxes);
        for (const QString &box : rec.messages)
            QCOMPARE(box, drive::boxA());
        QCOMPARE(res()->rowCount(), resultRows);
        if (resultRows > 2) QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
    }

    // ---- tab order ----

    // Tab walks the enabled buttons in the layout's order, then the spin
    // edits and the checked radio button; the grids are no tab stops. During
    // a real search Count, New and the disabled Min/Max panel drop out.
    void tabOrder_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("order"); // from the first button, back to it
        // clang-format off
        QTest::newRow("at start") << "start" << QStringList{"BitBtn_Count", "BitBtn_About", "BitBtn_Exit", "SpinEdit_m", "SpinEdit_n", "RadioButton_Min", "BitBtn_Count"};
        QTest::newRow("Max chosen") << "max" << QStringList{"BitBtn_Count", "BitBtn_About", "BitBtn_Exit", "SpinEdit_m", "SpinEdit_n", "RadioButton_Max", "BitBtn_Count"};
        QTest::newRow("during a search") << "search" << QStringList{"BitBtn_Pause", "BitBtn_About", "BitBtn_Exit", "BitBtn_Stop", "SpinEdit_m", "SpinEdit_n", "BitBtn_Pause"};
        QTest::newRow("after a run") << "after run" << QStringList{"BitBtn_Count", "BitBtn_New", "BitBtn_About", "BitBtn_Exit", "SpinEdit_m", "SpinEdit_n", "BitBtn_Count"};
        // clang-format on
    }
    void tabOrder()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, order);
        QStringList seen;
        // Into the cycle by a click that changes nothing (the m spin edit's
        // text), then once round it: the order as seen from there.
        auto walk = [&] {
            drive::clickSpinText(f().SpinEdit_m);
            for (qsizetype i = 0; i < order.size(); ++i) {
                seen << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
                drive::key(Qt::Key_Tab);
            }
        };
        if (state == QLatin1String("search")) {
            drive::typeMinimumExample(src());
            drive::SearchWatchdog watchdog(f());
            inSearch([&] {
                drive::click(f().BitBtn_Pause);
                walk();
                drive::click(f().BitBtn_Stop);
                watchdog.start();
            });
            drive::click(f().BitBtn_Count);
            QVERIFY2(!watchdog.fired, "the paused search went on after Stop");
        } else {
            if (state == QLatin1String("max")) QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
            if (state == QLatin1String("after run")) STEP(runMinimumExample());
            walk();
        }
        const QStringList cycle = order.mid(0, order.size() - 1);
        const qsizetype from = cycle.indexOf(QStringLiteral("SpinEdit_m"));
        QVERIFY(from >= 0);
        QCOMPARE(seen, cycle.mid(from) + cycle.mid(0, from) + QStringList{cycle[from]});
    }

    // ---- read-only spin edits ----

    void readOnlySpinEditsOnlyBeep()
    {
        STEP(runMinimumExample());
        for (ui::SpinEdit *spin : {f().SpinEdit_m, f().SpinEdit_n}) {
            const int value = spin->value();
            drive::clickSpinArrow(spin, true);
            drive::clickSpinArrow(spin, false);
            drive::clickSpinText(spin);
            drive::key(Qt::Key_Up);
            drive::key(Qt::Key_Down);
            drive::type(QStringLiteral("7"));
            QCOMPARE(spin->value(), value);
            QCOMPARE(spin->text(), QString::number(value));
        }
        QCOMPARE(rec.beeps, 8);
        QCOMPARE(Problem.EquationCount, 2);
        QCOMPARE(Problem.VariableCount, 4);
        QCOMPARE(src()->rowCount(), 4);
        // After New the arrows work again.
        drive::click(f().BitBtn_New);
        drive::clickSpinArrow(f().SpinEdit_n, true);
        QCOMPARE(Problem.VariableCount, 5);
        QCOMPARE(rec.beeps, 8);
    }

    // ---- the splitter, dragged with the mouse ----

    void splitterDrag_data()
    {
        QTest::addColumn<int>("by");     // pixels the bar is dragged down
        QTest::addColumn<int>("panel3"); // the height Panel3 ends with
        // clang-format off
        QTest::newRow("well inside") << 40 << 200;
        QTest::newRow("100 down") << 100 << 260;
        QTest::newRow("exactly 100 left below") << 188 << 348;
        QTest::newRow("one pixel further") << 189 << 348;
        QTest::newRow("far down") << 400 << 348;
        QTest::newRow("up to Panel3 at 100") << -60 << 100;
        QTest::newRow("one pixel more up") << -61 << 100;
        QTest::newRow("far up") << -300 << 100;
        // clang-format on
    }
    void splitterDrag()
    {
        QFETCH(int, by);
        QFETCH(int, panel3);
        QCOMPARE(f().Panel3->height(), 160);
        QCOMPARE(f().Panel1->height(), 448);
        QSplitterHandle *bar = f().Splitter1->handle(1);
        QCOMPARE(bar->height(), 9);
        QCOMPARE(bar->cursor().shape(), Qt::SplitVCursor);
        const QPoint grip(300, 4);
        QTest::mousePress(bar, Qt::LeftButton, {}, grip);
        QTest::mouseMove(bar, grip + QPoint(0, by));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, grip + QPoint(0, by));
        QTRY_COMPARE(f().Panel3->height(), panel3);
        QVERIFY(f().Panel1->height() - f().Panel3->height() >= 100);
        QVERIFY(f().Panel3->height() >= 100);
        QCOMPARE(f().Panel3->y(), 0);
        QCOMPARE(f().Panel4->y(), panel3 + 9);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
