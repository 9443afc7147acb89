// «Аналіз розв'язку» through the window: greyed until a run ends in an
// optimum; Ctrl+D or the results grid's menu puts the section under the final
// table, in 80-bit values or, with «Звичайні дроби» on, in fractions, and
// follows F8 both ways; the fractions' notes and the section stand together;
// copy carries the section; a new run and New take it away.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRadioButton>

#include "support/WindowTest.h"

namespace {

const QString Title = QStringLiteral("Аналіз розв'язку");

} // namespace

class TestWindowAnalysis : public support::WindowTest {
    Q_OBJECT

    QAction *analysis() { return f().findChild<QAction *>(QStringLiteral("Action_Analysis")); }

    // The grid rows from the section's title on; empty without a section.
    QStringList section()
    {
        QStringList rows;
        bool in = false;
        for (int r = 1; r < res()->rowCount(); ++r) {
            in = in || res()->cellText(0, r) == Title;
            if (in) rows << res()->cellText(0, r);
        }
        return rows;
    }
    QString row(const QString &start)
    {
        for (const QString &r : section())
            if (r.startsWith(start)) return r;
        return QString();
    }

    void solveProductMix()
    {
        TYPE_PROBLEM(f(), problems::ProductMix);
        drive::click(f().RadioButton_Max);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].startsWith(QStringLiteral("Успіх")));
    }

private slots:
    // Greyed at start and after a run without an optimum; the shortcut then
    // adds nothing.
    void greyedWithoutAnOptimum()
    {
        QVERIFY(analysis());
        QCOMPARE(analysis()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QVERIFY(!analysis()->isEnabled());
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(res()->rowCount(), 2);

        // max 3x1 + 5x2 without the rows that bound it: unbounded.
        const problems::Problem open{
            5, {3, 4, 5}, {{-1, 0, 1, 0, 0, 4}, {0, -1, 0, 1, 0, 12}, {0, 0, 0, 0, 1, 18}, {-3, -5, 0, 0, 0, 0}}};
        TYPE_PROBLEM(f(), open);
        drive::click(f().RadioButton_Max);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(!rec.messages[0].startsWith(QStringLiteral("Успіх")), qPrintable(rec.messages[0]));
        QVERIFY(!analysis()->isEnabled());
        const int rows = res()->rowCount();
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(res()->rowCount(), rows);
        QVERIFY(section().isEmpty());
    }

    // Ctrl+D after the optimum: the published answers in the grid's format;
    // F8 turns them into fractions, under the fractions' own log, and back.
    void sectionFollowsTheFractions()
    {
        solveProductMix();
        QVERIFY(analysis()->isEnabled());
        const int logRows = res()->rowCount();
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(res()->rowCount() > logRows);
        QCOMPARE(res()->cellText(0, logRows), QString()); // a blank row first, as between blocks
        QCOMPARE(res()->cellText(0, logRows + 1), Title);
        QCOMPARE(row("L* = "), QStringLiteral("L* = 36"));
        QCOMPARE(row("Рівняння 2:"), QStringLiteral("Рівняння 2: y2 = 1,5; b2 = 12 ∈ [6; 18]"));
        QCOMPARE(row("Рівняння 1:"), QStringLiteral("Рівняння 1: y1 = 0; b1 = 4 ∈ [2; +∞)"));

        // Pressed again: the same section, not a second one.
        const int withSection = res()->rowCount();
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(res()->rowCount(), withSection);

        drive::key(Qt::Key_F8);
        QTRY_COMPARE(row("Рівняння 2:"), QStringLiteral("Рівняння 2: y2 = 3/2; b2 = 12 ∈ [6; 18]"));
        QCOMPARE(section().count(Title), 1);
        QCOMPARE(row("X1 = ").left(8), QStringLiteral("X1 = 2, "));

        drive::key(Qt::Key_F8);
        QCOMPARE(row("Рівняння 2:"), QStringLiteral("Рівняння 2: y2 = 1,5; b2 = 12 ∈ [6; 18]"));
        QCOMPARE(res()->rowCount(), withSection);
    }

    void afterAnArtificialBasis_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("two phases") << "Action_TwoPhase";
        QTest::newRow("M-method") << "Action_MMethod";
    }
    // A run from an artificial basis ends in the same optimum: the section
    // reads its final basis, X1 = 2/5 and X2 = 9/5, L* = 17/5.
    void afterAnArtificialBasis()
    {
        QFETCH(QString, method);
        TYPE_PROBLEM(f(), problems::ArtificialExample);
        drive::key(Qt::Key_F7);
        CHOOSE_ON_CELL(src(), 1, 1, qPrintable(method));
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].startsWith(QStringLiteral("Успіх")));
        QVERIFY(analysis()->isEnabled());
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(row("L* = "), QStringLiteral("L* = 3,4"));
        QVERIFY(row("X1 = ").startsWith(QStringLiteral("X1 = 0,4, базисна")));
        drive::key(Qt::Key_F8);
        QTRY_VERIFY(row("X2 = ").startsWith(QStringLiteral("X2 = 9/5, базисна")));
        QCOMPARE(row("W* = L* = "), QStringLiteral("W* = L* = 17/5"));
    }

    // The results grid's menu gives the same section; «Копіювати все»
    // carries it; Calculate again and New take it away.
    void menuCopyAndNewRun()
    {
        solveProductMix();
        CHOOSE_ON_CELL(res(), 1, 1, "Action_Analysis");
        QCOMPARE(row("Рівняння 3:"), QStringLiteral("Рівняння 3: y3 = 1; b3 = 18 ∈ [12; 24]"));

        CHOOSE_ON_CELL(res(), 1, 1, "Results_CopyAll");
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.contains(Title));
        QVERIFY(copied.contains(QStringLiteral("Рівняння 3: y3 = 1; b3 = 18 ∈ [12; 24]")));

        drive::click(f().BitBtn_New);
        QVERIFY(!analysis()->isEnabled());
        QVERIFY(section().isEmpty());

        rec.clear();
        drive::click(f().BitBtn_Count);
        QVERIFY(analysis()->isEnabled());
        QVERIFY(section().isEmpty());
    }
};

QTEST_MAIN(TestWindowAnalysis)
#include "test_window_analysis.moc"
