// The artificial basis through the window: «Штучний базис» (F7) off at
// start keeps the refusal of a basis that names a variable twice; on, the
// same problem is solved by the two-phase method or the M-method chosen on a
// grid's menu, the log widened by the artificial columns; the options are
// greyed while a search runs and one Крок at a time crosses the phases.
#include <QtTest>

#include <QAction>
#include <QMenu>

#include "support/WindowTest.h"

using drive::Problem;

namespace {

const QString Optimum =
    QStringLiteral("Успіх: на кроці 3 (з 20 кроків) знайдено мінімум цільової функції L(x),\rрівний 3,4");

} // namespace

class TestWindowArtificial : public support::WindowTest {
    Q_OBJECT

    QAction *action(const char *name) { return f().findChild<QAction *>(QLatin1String(name)); }

private slots:
    // Off at start: a duplicate basis is refused as ever, the log untouched.
    void offKeepsTheRefusal()
    {
        QAction *artificial = action("Action_ArtificialBasis");
        QVERIFY(artificial);
        QVERIFY(!artificial->isChecked());
        QCOMPARE(artificial->shortcut(), QKeySequence(Qt::Key_F7));
        QVERIFY(action("Action_TwoPhase")->isChecked());
        QVERIFY(!action("Action_MMethod")->isChecked());

        TYPE_PROBLEM(f(), problems::ArtificialExample);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.beeps, 1);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].startsWith(QStringLiteral("Помилка: два рівняння (1 та 2)")));
        QCOMPARE(res()->rowCount(), 2);
        QCOMPARE(res()->colCount(), 6);
        QVERIFY(f().BitBtn_Count->isEnabled());
    }

    void onSolves_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("firstHeader");
        QTest::newRow("two-phase (the default)") << "" << QStringLiteral("Крок 0 (етап 1):");
        QTest::newRow("M-method from the source grid's menu")
            << "Action_MMethod" << QStringLiteral("Крок 0 (М-метод):");
    }
    // F7 on: the same problem is solved; the log has R1, R2 before b, and
    // New gives the grid its own columns back.
    void onSolves()
    {
        QFETCH(QString, method);
        QFETCH(QString, firstHeader);
        TYPE_PROBLEM(f(), problems::ArtificialExample);
        drive::key(Qt::Key_F7);
        QVERIFY(action("Action_ArtificialBasis")->isChecked());
        if (!method.isEmpty()) CHOOSE_ON_CELL(src(), 1, 1, qPrintable(method));
        ACTIVATE(&f());

        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{Optimum});
        QCOMPARE(rec.beeps, 0);
        QCOMPARE(res()->colCount(), 4 + 2 + 2);
        QCOMPARE(res()->cellText(4, 0), QStringLiteral("X4"));
        QCOMPARE(res()->cellText(5, 0), QStringLiteral("R1"));
        QCOMPARE(res()->cellText(6, 0), QStringLiteral("R2"));
        QCOMPARE(res()->cellText(7, 0), QStringLiteral("b"));
        QCOMPARE(res()->cellText(0, 1), firstHeader);
        QCOMPARE(res()->cellText(0, 2), QStringLiteral("R1"));
        // The final table: X3 basic in row 3, L(x) = 17/5.
        const int last = res()->rowCount() - 1;
        QCOMPARE(res()->cellText(0, last), QStringLiteral("L(x)"));
        QCOMPARE(res()->cellText(7, last), QStringLiteral("3,4"));
        QCOMPARE(res()->cellText(0, last - 1), QStringLiteral("X3"));
        // Each block's title («Крок 0 (М-метод):» is wider than its
        // column) or note spans the empty cells of its row, whole; a title
        // before a note ends in «…» with the whole title as its tooltip.
        int headers = 0;
        for (int r = res()->rowAt(0) + 1; r < res()->rowCount(); ++r) { // the rows in view
            if (res()->rowViewportPosition(r - 1) > res()->viewport()->height()) break;
            if (!res()->cellText(0, r).startsWith(QStringLiteral("Крок "))) continue;
            ++headers;
            const int from = res()->cellText(1, r).isEmpty() ? 0 : 1;
            QCOMPARE(res()->columnSpan(r - 1, from), res()->colCount() - from);
            const QModelIndex spanned = res()->model()->index(r - 1, from);
            QVERIFY(QFontMetrics(res()->font()).horizontalAdvance(res()->cellText(from, r))
                    < res()->visualRect(spanned).width());
        }
        QVERIFY(headers > 0);
        // The user's basis is back in the source grid.
        QCOMPARE(src()->cellText(0, 1), QStringLiteral("X1"));
        QCOMPARE(src()->cellText(0, 3), QStringLiteral("X1"));

        drive::click(f().BitBtn_New);
        QCOMPARE(res()->colCount(), 6);
        QCOMPARE(res()->cellText(5, 0), QStringLiteral("b"));

        // Off again: the refusal is back.
        drive::key(Qt::Key_F7);
        rec.clear();
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.beeps, 1);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].startsWith(QStringLiteral("Помилка: два рівняння")));
    }

    // «Покроково» with the artificial basis: greyed options during the
    // search, one block per Крок through both phases, the same box.
    void stepByStepAcrossPhases()
    {
        TYPE_PROBLEM(f(), problems::ArtificialExample);
        drive::key(Qt::Key_F7);
        drive::key(Qt::Key_F9);
        bool greyed = false;
        drive::SearchWatchdog watchdog(f());
        f().insteadOfWait = [&]() -> bool {
            if (f().waits == 1)
                greyed = !action("Action_ArtificialBasis")->isEnabled() && !action("Action_MMethod")->isEnabled()
                         && !action("Action_TwoPhase")->isEnabled();
            if (f().waits > 20) return false;
            drive::key(Qt::Key_F10);
            return true;
        };
        watchdog.start();
        drive::click(f().BitBtn_Count);
        QVERIFY2(!watchdog.fired, "the stepped search did not end");
        QVERIFY(greyed);
        QVERIFY(action("Action_ArtificialBasis")->isEnabled());
        QCOMPARE(rec.messages, QStringList{Optimum});
        QStringList headers;
        for (int r = 1; r < res()->rowCount(); ++r)
            if (res()->cellText(0, r).startsWith(QStringLiteral("Крок "))) headers << res()->cellText(0, r);
        QCOMPARE(headers, (QStringList{"Крок 0 (етап 1):", "Крок 1 (етап 1):", "Крок 2 (етап 1):", "Крок 2 (етап 2):",
                                       "Крок 3 (етап 2):"}));
    }
};

QTEST_MAIN(TestWindowArtificial)
#include "test_window_artificial.moc"
