// Typing into the source grid of the running window as a user would: real
// key and mouse events, the key filter per column, the commit on leaving a
// cell or the grid, the locked input, paste attempts, and a long random
// keystroke sequence after which every value in the table is one that its
// cell shows or showed.
#include <QtTest>

#include <QClipboard>
#include <QHeaderView>
#include <QRandomGenerator>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "support/Metatypes.h"
#include "support/WindowTest.h"

using drive::Problem;
using state::Extended;

class TestWindowCellEntry : public support::WindowTest {
    Q_OBJECT

    // Moves the focus out of the source grid with a click into the text of a
    // spin edit, which takes the focus and changes nothing.
    void leaveGrid()
    {
        drive::clickSpinText(f().SpinEdit_m);
        QCOMPARE(QApplication::focusWidget(), f().SpinEdit_m);
    }

private slots:
    // ---- the key filter and the commit, cell by cell ----

    // Typed over the committed value ("" leaves the 0 of the start), shown
    // as the key filter lets it through, committed when the cell is left
    // (or the committed value restored), and written back by a refresh in
    // the number format. The key filter makes 2E4932 a 2 and 4932 zeros.
    void valueCell_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");     // while typing
        QTest::addColumn<QString>("after");     // once the cell is left
        QTest::addColumn<Extended>("value");    // SrcTable afterwards
        QTest::addColumn<QString>("refreshed"); // after a change of m
        // clang-format off
        QTest::newRow("2.5 shows 2,5") << "" << "2.5" << "2,5" << "2,5" << Extended(2.5L) << "2,5";
        QTest::newRow("points become one comma") << "7" << "1.2.3" << "1,23" << "1,23" << Extended(1.23L) << "1,23";
        QTest::newRow("second comma swallowed") << "" << "1,,2." << "1,2" << "1,2" << Extended(1.2L) << "1,2";
        QTest::newRow("second minus swallowed") << "" << "--5-" << "-5" << "-5" << Extended(-5) << "-5";
        QTest::newRow("5- restored") << "7" << "5-" << "5-" << "7" << Extended(7) << "7";
        QTest::newRow("comma alone is 0") << "7" << "," << "," << "," << Extended(0) << "0";
        QTest::newRow("minus alone restored") << "7" << "-" << "-" << "7" << Extended(7) << "7";
        QTest::newRow("minus anywhere") << "" << "3-" << "3-" << "0" << Extended(0) << "0";
        QTest::newRow("-0 kept, shown as 0") << "7" << "-0" << "-0" << "-0" << Extended(-0.0L) << "0";
        QTest::newRow("letters blanks plus swallowed") << "" << "q2 +eE5z" << "25" << "25" << Extended(25) << "25";
        QTest::newRow("no exponent can be typed") << "7" << "1e5E" << "15" << "15" << Extended(15) << "15";
        QTest::newRow("Cyrillic swallowed") << "" << "4бюжХх,ї5" << "4,5" << "4,5" << Extended(4.5L) << "4,5";
        QTest::newRow("Cyrillic, + and blanks swallowed") << "7" << QStringLiteral("1хЕ+ 2") << "12" << "12" << Extended(12) << "12";
        QTest::newRow("backspace edits") << "" << "98\b7" << "97" << "97" << Extended(97) << "97";
        QTest::newRow("minus typed over -5 swallowed") << "-5" << "-3" << "3" << "3" << Extended(3) << "3";
        QTest::newRow("comma typed over 0,5 swallowed") << "0,5" << ",6" << "6" << "6" << Extended(6) << "6";
        QTest::newRow("20 significant digits: kept, shown with 15") << "7" << "12345678901234567890" << "12345678901234567890" << "12345678901234567890" << Extended(12345678901234567890.0L) << "1,23456789012346E19";
        const QString beyond = QStringLiteral("2") + QString(4932, QLatin1Char('0'));
        QTest::newRow("2E4932, beyond the range: restored") << "7" << beyond << beyond << "7" << Extended(7) << "7";
        // clang-format on
    }
    void valueCell()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        QFETCH(Extended, value);
        QFETCH(QString, refreshed);
        if (!before.isEmpty()) {
            drive::typeCell(src(), 2, 1, before);
            drive::clickCell(src(), 3, 2);
            QCOMPARE(drive::text(src(), 2, 1), before);
        }
        drive::typeCell(src(), 2, 1, typed);
        QVERIFY(src()->isEditorOpen());
        QCOMPARE(drive::text(src(), 2, 1), shown);
        QCOMPARE(src()->inplaceEditor()->text(), shown);
        drive::clickCell(src(), 3, 2);
        QCOMPARE(drive::text(src(), 2, 1), after);
        const Extended v = Problem.SrcTable(1, 2);
        QCOMPARE(v, state::textToNumber(after.toStdString()).value());
        QCOMPARE(v, value);
        QCOMPARE(std::signbit(v), std::signbit(value));

        STEP(drive::refreshByM(f()));
        QCOMPARE(drive::text(src(), 2, 1), refreshed);
        QCOMPARE(Problem.SrcTable(1, 2), value); // a refresh changes no value
        QCOMPARE(rec.beeps, 0);
        QVERIFY(rec.messages.isEmpty());
    }

    void basisLabel_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("basis");
        // clang-format off
        QTest::newRow("X3") << 4 << "X3" << "X3" << "X3" << 3;
        QTest::newRow("x3") << 4 << "x3" << "x3" << "x3" << 3;
        QTest::newRow("X03") << 4 << "X03" << "X03" << "X03" << 3;
        QTest::newRow("X0") << 4 << "X0" << "X0" << "X1" << 1;
        QTest::newRow("X alone") << 4 << "X" << "X" << "X1" << 1;
        QTest::newRow("X5 beyond n") << 4 << "X5" << "X5" << "X1" << 1;
        QTest::newRow("3X") << 4 << "3X" << "3X" << "X1" << 1;
        QTest::newRow("xX3") << 4 << "xX3" << "xX3" << "X1" << 1;
        QTest::newRow("XX10 with n = 16") << 16 << "XX10" << "XX10" << "XX10" << 16;
        QTest::newRow("XX10 with n = 4") << 4 << "XX10" << "XX10" << "X1" << 1;
        QTest::newRow("marks and Cyrillic swallowed") << 4 << "Х,-.X2ї б" << "X2" << "X2" << 2;
        QTest::newRow("digits alone") << 4 << "3" << "3" << "X1" << 1;
        // clang-format on
    }
    void basisLabel()
    {
        QFETCH(int, n);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, after);
        QFETCH(int, basis);
        if (n != 4) {
            drive::clickSpinText(f().SpinEdit_n);
            for (int i = 4; i < n; ++i)
                drive::key(Qt::Key_Up);
            QCOMPARE(Problem.VariableCount, n);
        }
        drive::typeCell(src(), 0, 1, typed);
        QCOMPARE(drive::text(src(), 0, 1), shown);
        drive::clickCell(src(), 1, 1);
        QCOMPARE(drive::text(src(), 0, 1), after);
        QCOMPARE(Problem.Basis[1], basis);
        QCOMPARE(Problem.Basis[2], 2);
        QCOMPARE(rec.beeps, 0);
    }

    void objectiveLabelIsNotEditable()
    {
        drive::clickCell(src(), 0, 3);
        QVERIFY(!src()->editing());
        drive::type(QStringLiteral("X1"));
        drive::key(Qt::Key_F2);
        drive::doubleClickCell(src(), 0, 3);
        QVERIFY(!src()->isEditorOpen());
        QCOMPARE(drive::text(src(), 0, 3), QStringLiteral("L(x)"));
        // Any other cell switches editing on again.
        drive::key(Qt::Key_Up);
        QVERIFY(src()->editing());
        drive::type(QStringLiteral("X3"));
        QCOMPARE(drive::text(src(), 0, 2), QStringLiteral("X3"));
    }

    // The focus leaves the grid with a cell selected and comes back by a
    // click that selects no cell (the header row, the empty area): editing
    // is set for the current cell again, so "L(x)" still takes no typing.
    void focusRoundTripKeepsEditingOffOnTheObjectiveLabel_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("backBy");
        QTest::addColumn<QString>("shown"); // the cell after typing 7

        // clang-format off
        QTest::newRow("L(x), back by the header row") << 0 << 3 << "header row" << "L(x)";
        QTest::newRow("L(x), back by the empty area") << 0 << 3 << "empty area" << "L(x)";
        QTest::newRow("objective coefficient, back by the header row") << 2 << 3 << "header row" << "7";
        QTest::newRow("basis label, back by the empty area") << 0 << 2 << "empty area" << "7";
        // clang-format on
    }
    void focusRoundTripKeepsEditingOffOnTheObjectiveLabel()
    {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, backBy);
        QFETCH(QString, shown);

        drive::clickCell(src(), col, row);
        leaveGrid();
        if (backBy == QLatin1String("header row")) {
            QHeaderView *header = src()->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
        } else {
            const QPoint empty(src()->cellRect(5, 1).right() + 20, src()->cellRect(5, 3).bottom() + 15);
            QVERIFY(empty.x() < src()->viewport()->width() && empty.y() < src()->viewport()->height());
            QTest::mouseClick(src()->viewport(), Qt::LeftButton, {}, empty);
        }
        QVERIFY(src()->hasFocus());
        QCOMPARE(QPoint(src()->col(), src()->row()), QPoint(col, row));
        drive::type(QStringLiteral("7"));
        QCOMPARE(drive::text(src(), col, row), shown);
        leaveGrid();
        QCOMPARE(drive::text(src(), 0, 3), QStringLiteral("L(x)"));
    }

    // A range stretched from the current cell moves no current cell: the
    // text typed into it is not committed until the current cell moves.
    void rangeSelectionCommitsNothing_data()
    {
        QTest::addColumn<QString>("how");
        // clang-format off
        QTest::newRow("Shift+Right, Shift+Down") << "keys";
        QTest::newRow("Shift+click") << "shift-click";
        // clang-format on
    }
    void rangeSelectionCommitsNothing()
    {
        QFETCH(QString, how);
        drive::typeCell(src(), 2, 1, QStringLiteral("5"));
        QVERIFY(src()->isEditorOpen());
        if (how == QLatin1String("keys")) {
            drive::key(Qt::Key_Right, Qt::ShiftModifier); // the caret, in the open editor
            drive::key(Qt::Key_Down, Qt::ShiftModifier);
            drive::key(Qt::Key_Right, Qt::ShiftModifier);
        } else {
            QTest::mouseClick(src()->viewport(), Qt::LeftButton, Qt::ShiftModifier, src()->cellRect(3, 2).center());
        }
        QCOMPARE(src()->selectedRange(), QRect(QPoint(2, 1), QPoint(3, 2)));
        QCOMPARE(QPoint(src()->col(), src()->row()), QPoint(2, 1));
        QVERIFY(!src()->isEditorOpen());
        QCOMPARE(drive::text(src(), 2, 1), QStringLiteral("5"));
        QCOMPARE(Problem.SrcTable(1, 2), state::Extended(0));
        QCOMPARE(Problem.LastCol, 2);
        QCOMPARE(Problem.LastRow, 1);
        // A move of the current cell commits it and drops the range.
        drive::key(Qt::Key_Down);
        QCOMPARE(Problem.SrcTable(1, 2), state::Extended(5));
        QCOMPARE(src()->selectedRange(), QRect(2, 2, 1, 1));
    }

    // An emptied cell is neither committed nor restored; the next refresh
    // shows the value the table kept.
    void emptiedCellKeepsItsValue()
    {
        drive::typeCell(src(), 3, 2, QStringLiteral("7"));
        drive::clickCell(src(), 1, 1);
        QCOMPARE(Problem.SrcTable(2, 3), state::Extended(7));
        drive::clickCell(src(), 3, 2);
        drive::key(Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QVERIFY(src()->isEditorOpen());
        QCOMPARE(drive::text(src(), 3, 2), QString());
        drive::clickCell(src(), 1, 1);
        QCOMPARE(drive::text(src(), 3, 2), QString());
        QCOMPARE(Problem.SrcTable(2, 3), state::Extended(7));
        // Delete in the open editor empties it too.
        drive::typeCell(src(), 4, 2, QStringLiteral("8"));
        drive::key(Qt::Key_Home);
        drive::key(Qt::Key_Delete);
        QCOMPARE(drive::text(src(), 4, 2), QString());
        STEP(leaveGrid());
        QCOMPARE(Problem.SrcTable(2, 4), state::Extended(0));
        // A refresh (n up and down) shows the kept values.
        drive::key(Qt::Key_Up); // m = 3
        drive::key(Qt::Key_Down);
        QCOMPARE(drive::text(src(), 3, 2), QStringLiteral("7"));
        QCOMPARE(drive::text(src(), 4, 2), QStringLiteral("0"));
    }

    // The focus leaving the grid commits the cell being edited; entering and
    // leaving without any move commits the current cell's text, which after a
    // refresh carries 15 significant digits.
    void enterAndLeaveWithoutMovingRoundsTo15Digits()
    {
        drive::typeCell(src(), 1, 1, QStringLiteral("0,12345678901234567"));
        STEP(leaveGrid());
        const state::Extended typed = state::textToNumber("0,12345678901234567").value();
        QCOMPARE(Problem.SrcTable(1, 1), typed);
        drive::key(Qt::Key_Up); // m = 3: the grid is written from the table
        drive::key(Qt::Key_Down);
        QCOMPARE(drive::text(src(), 1, 1), QStringLiteral("0,123456789012346"));
        QCOMPARE(Problem.SrcTable(1, 1), typed);

        // A click below the last row gives the grid the focus without a move.
        const QPoint below(src()->cellRect(1, 3).center().x(), src()->cellRect(1, 3).bottom() + 15);
        QVERIFY(below.y() < src()->viewport()->height());
        QTest::mouseClick(src()->viewport(), Qt::LeftButton, {}, below);
        QVERIFY(src()->hasFocus());
        QCOMPARE(src()->col(), 1);
        QCOMPARE(src()->row(), 1);
        QCOMPARE(Problem.LastCol, 1);
        QCOMPARE(Problem.LastRow, 1);
        STEP(leaveGrid());
        QCOMPARE(Problem.SrcTable(1, 1), state::textToNumber("0,123456789012346").value());
        QVERIFY(Problem.SrcTable(1, 1) != typed);
        QCOMPARE(Problem.LastRow, -1);
    }

    void typedCellIsCommittedWhenTheFocusLeaves()
    {
        drive::typeCell(src(), 5, 2, QStringLiteral("-4,25"));
        QCOMPARE(Problem.SrcTable(2, 5), state::Extended(0));
        drive::clickSpinText(f().SpinEdit_n);
        QCOMPARE(Problem.SrcTable(2, 5), state::Extended(-4.25L));
        QCOMPARE(drive::text(src(), 5, 2), QStringLiteral("-4,25"));
    }

    // ---- the locked input ----

    void nothingTypedWhileLockedChangesACell()
    {
        drive::typeCell(src(), 1, 1, QStringLiteral("1"));
        drive::typeCell(src(), 2, 2, QStringLiteral("1"));
        drive::typeCell(src(), 5, 1, QStringLiteral("2"));
        drive::click(f().BitBtn_Count); // commits the cell and runs
        QVERIFY(Problem.InputLocked);
        QVERIFY(!rec.messages.isEmpty());
        QVERIFY(!src()->editing());
        std::vector<QString> before;
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c <= 5; ++c)
                before.push_back(drive::text(src(), c, r));
        const state::Extended b = Problem.SrcTable(1, 5);

        drive::clickCell(src(), 5, 1);
        drive::clickCell(src(), 5, 1); // a click on the current cell
        drive::doubleClickCell(src(), 2, 2);
        drive::type(QStringLiteral("9,5-"));
        drive::key(Qt::Key_F2);
        drive::key(Qt::Key_Return);
        drive::type(QStringLiteral("\b"));
        drive::key(Qt::Key_Delete);
        drive::clickCell(src(), 0, 1);
        drive::type(QStringLiteral("X4\b"));
        drive::key(Qt::Key_Down);
        drive::type(QStringLiteral("1"));
        QVERIFY(!src()->isEditorOpen());
        STEP(leaveGrid());
        std::size_t i = 0;
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c <= 5; ++c)
                QCOMPARE(drive::text(src(), c, r), before[i++]);
        QCOMPARE(Problem.SrcTable(1, 5), b);
        QCOMPARE(Problem.Basis[1], 1);
    }

    // ---- paste never reaches a cell ----

    void pasteNeverReachesACell()
    {
        QClipboard *clip = QGuiApplication::clipboard();
        clip->setText(QStringLiteral("123"));
        if (clip->supportsSelection()) clip->setText(QStringLiteral("456"), QClipboard::Selection);

        drive::clickCell(src(), 2, 2);
        drive::key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        drive::key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(drive::text(src(), 2, 2), QStringLiteral("0"));
        drive::type(QStringLiteral("4"));
        QVERIFY(src()->isEditorOpen());
        drive::key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        drive::key(Qt::Key_Insert, Qt::ShiftModifier);
        // Ctrl+М is Ctrl+V on the Ukrainian layout.
        drive::key(Qt::Key(QChar(u'М').unicode()), Qt::ControlModifier, QStringLiteral("\x16"));
        QTest::mouseClick(src()->inplaceEditor(), Qt::MiddleButton);
        QTest::mouseClick(src()->viewport(), Qt::MiddleButton, {}, src()->cellRect(2, 2).center());
        QTest::mouseClick(src()->viewport(), Qt::MiddleButton, {}, src()->cellRect(3, 2).center());
        QCOMPARE(drive::text(src(), 2, 2), QStringLiteral("4"));
        QCOMPARE(drive::text(src(), 3, 2), QStringLiteral("0"));
        QCOMPARE(src()->inplaceEditor()->text(), QStringLiteral("4"));
        drive::clickCell(src(), 1, 1);
        QCOMPARE(Problem.SrcTable(2, 2), state::Extended(4));
    }

    // ---- a long random session ----

    // A seeded random sequence of keys and clicks. After every event, every
    // value of SrcTable (and Basis) must be one that its cell's text shows or
    // showed, read as the commit reads it.
    void randomKeystrokesNeverInventAValue()
    {
        QRandomGenerator rng(20240611);
        const int m = 2, n = 4;
        std::map<std::pair<int, int>, std::set<QString>> shown;
        auto snapshot = [&] {
            for (int r = 1; r <= m + 1; ++r)
                for (int c = 0; c <= n + 1; ++c)
                    shown[{c, r}].insert(drive::text(src(), c, r));
        };
        auto valueShown = [&](int c, int r) {
            for (const QString &t : shown[{c, r}]) {
                const auto x = state::textToNumber(t.toStdString());
                if (x && *x == Problem.SrcTable(r, c)) return true;
            }
            return false;
        };
        // The variable a label names: "X" first, or "x" first when there is no "X".
        auto named = [](const std::string &s) -> std::optional<std::int32_t> {
            auto p = s.find('X');
            if (p == std::string::npos) p = s.find('x');
            if (p != 0) return std::nullopt;
            return state::textToInteger(s.substr(1));
        };
        auto basisShown = [&](int r) {
            for (const QString &t : shown[{0, r}])
                if (named(t.toStdString()) == Problem.Basis[r]) return true;
            return false;
        };
        auto check = [&](int step) -> bool {
            snapshot();
            for (int r = 1; r <= m + 1; ++r)
                for (int c = 1; c <= n + 1; ++c)
                    if (!valueShown(c, r)) {
                        qWarning("step %d: SrcTable[%d, %d] = %s was never shown", step, r, c,
                                 state::numberToText(Problem.SrcTable(r, c)).c_str());
                        return false;
                    }
            for (int r = 1; r <= m; ++r)
                if (!basisShown(r)) {
                    qWarning("step %d: Basis[%d] = %d was never shown", step, r, Problem.Basis[r]);
                    return false;
                }
            return true;
        };

        const QString chars = QStringLiteral("0123456789,.-,-,.xXXaZ пжЇ+e");
        drive::clickCell(src(), 1, 1);
        QVERIFY(check(0));
        int commits = 0;
        for (int step = 1; step <= 3000; ++step) {
            const int what = int(rng.bounded(100));
            if (what < 55) {
                drive::type(QString(chars[int(rng.bounded(chars.size()))]));
            } else if (what < 63) {
                drive::type(QStringLiteral("\b"));
            } else if (what < 67) {
                drive::key(Qt::Key_Delete);
            } else if (what < 79) {
                const Qt::Key arrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,
                                          Qt::Key_Down, Qt::Key_Home,  Qt::Key_End};
                drive::key(arrows[rng.bounded(6)]);
            } else if (what < 84) {
                drive::key(Qt::Key_Tab, rng.bounded(2) ? Qt::ShiftModifier : Qt::NoModifier);
            } else if (what < 86) {
                drive::key(Qt::Key_F2);
            } else if (what < 87) {
                drive::key(Qt::Key_Escape);
            } else if (what < 97) {
                drive::clickCell(src(), int(rng.bounded(n + 2)), 1 + int(rng.bounded(m + 1)));
            } else {
                // Out of the grid and back in by a click.
                leaveGrid();
                ++commits;
                drive::clickCell(src(), int(rng.bounded(n + 2)), 1 + int(rng.bounded(m + 1)));
            }
            QVERIFY2(!rec.messages.size(), "no key of this session may start a run");
            if (!check(step)) QFAIL("a value that its cell never showed reached the table");
        }
        STEP(leaveGrid());
        QVERIFY(check(3001));
        QVERIFY(commits > 10);
        // The session did change the table: at least some values are not 0.
        int nonZero = 0;
        for (int r = 1; r <= m + 1; ++r)
            for (int c = 1; c <= n + 1; ++c)
                nonZero += Problem.SrcTable(r, c) != 0;
        QVERIFY(nonZero > 3);
    }
};

QTEST_MAIN(TestWindowCellEntry)
#include "test_window_cellentry.moc"
