// «Аналіз розв'язку» through the window: greyed until a run ends in an
// optimum; Ctrl+D or the results grid's menu shows the part under the log,
// in view, with the tables «Змінні» and «Обмеження», the dual problem and
// the notes; in 80-bit values or, with «Звичайні дроби» on, in fractions,
// following F8 both ways; the model's terms first for a problem from the
// editor, the table's one toggle away (key or click); the tables' numbers
// those of glpsol --ranges; Ctrl+C copies the tables as tables; a new run
// and New hide the part, and the log never holds it.
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>

#include "support/Referees.h"
#include "support/WindowTest.h"
#include "ui/analysis/AnalysisPanel.h"
#include "ui/problem/NumberedTextEdit.h"
#include "ui/problem/ProblemEditor.h"

namespace {

const QString Title = QStringLiteral("Аналіз розв'язку");

// "1,5" or "−∞" as a number.
double number(QString text)
{
    text.replace(QChar(0x2212), QLatin1Char('-')).replace(QLatin1Char(','), QLatin1Char('.'));
    if (text == QStringLiteral("-∞")) return -HUGE_VAL;
    if (text == QStringLiteral("+∞")) return HUGE_VAL;
    bool ok = false;
    const double v = text.toDouble(&ok);
    return ok ? v : std::nan("");
}

// "[2; +∞)" as its two ends.
std::pair<double, double> range(const QString &text)
{
    const QStringList ends = text.mid(1, text.size() - 2).split(QStringLiteral("; "));
    if (ends.size() != 2) return {std::nan(""), std::nan("")};
    return {number(ends[0]), number(ends[1])};
}

bool same(double ours, double glpsol)
{
    return ours == glpsol || (std::isfinite(glpsol) && referees::close(ours, glpsol, 1e-5));
}

} // namespace

class TestWindowAnalysis : public support::WindowTest {
    Q_OBJECT

    QTemporaryDir dir_;

    QAction *analysis() { return f().findChild<QAction *>(QStringLiteral("Action_Analysis")); }
    ui::AnalysisPanel *panel() { return f().findChild<ui::AnalysisPanel *>(QStringLiteral("Panel_Analysis")); }
    QTableView *table(const char *name) { return panel()->findChild<QTableView *>(QLatin1String(name)); }
    QTableView *variables() { return table("Table_AnalysisVariables"); }
    QTableView *constraints() { return table("Table_AnalysisConstraints"); }
    QString dual() { return panel()->findChild<QPlainTextEdit *>()->toPlainText(); }
    QCheckBox *toggle() { return panel()->tableTerms(); }

    // The row of the table whose first cell is name, its cells; empty when none.
    QStringList row(QTableView *t, const QString &name)
    {
        const QAbstractItemModel &m = *t->model();
        for (int r = 0; r < m.rowCount(); ++r)
            if (m.index(r, 0).data().toString() == name) {
                QStringList cells;
                for (int c = 0; c < m.columnCount(); ++c)
                    cells << m.index(r, c).data().toString();
                return cells;
            }
        return {};
    }

    // Whether any row of the log grid says the analysis's title.
    bool logHoldsTheSection()
    {
        for (int r = 1; r < res()->rowCount(); ++r)
            if (res()->cellText(0, r).startsWith(Title)) return true;
        return false;
    }

    void solveProductMix()
    {
        TYPE_PROBLEM(f(), problems::ProductMix);
        drive::click(f().RadioButton_Max);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].startsWith(QStringLiteral("Успіх")));
    }

    // The problem typed into «Задача...», sent to the table, solved.
    void solveInEditor(const QString &text)
    {
        drive::key(Qt::Key_M, Qt::ControlModifier);
        auto *editor = f().findChild<ui::ProblemEditorWindow *>(QStringLiteral("FormProblem"));
        QVERIFY(editor);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(editor->Memo_Problem));
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            drive::type(line);
            drive::key(Qt::Key_Return);
        }
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages[0].startsWith(QStringLiteral("Успіх")), qPrintable(rec.messages[0]));
    }

    // Every column at least as wide as its title and its widest cell.
    void nothingCut(QTableView *t)
    {
        const QFontMetrics cells(t->font()), titles(t->horizontalHeader()->font());
        const QAbstractItemModel &m = *t->model();
        QVERIFY(m.columnCount() > 0);
        for (int c = 0; c < m.columnCount(); ++c) {
            const QString title = m.headerData(c, Qt::Horizontal).toString();
            QVERIFY2(t->columnWidth(c) >= titles.horizontalAdvance(title), qPrintable(title));
            for (int r = 0; r < m.rowCount(); ++r) {
                const QString text = m.index(r, c).data().toString();
                QVERIFY2(t->columnWidth(c) >= cells.horizontalAdvance(text), qPrintable(text));
            }
        }
    }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        QVERIFY(dir_.isValid());
    }

    // Hidden at start and after a run without an optimum; the shortcut of
    // the greyed command then shows nothing.
    void greyedWithoutAnOptimum()
    {
        QVERIFY(panel());
        QVERIFY(!panel()->isVisible());
        QCOMPARE(analysis()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
        QVERIFY(!analysis()->isEnabled());
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!panel()->isVisible());

        // max 3x1 + 5x2 without the rows that bound it: unbounded.
        const problems::Problem open{
            5, {3, 4, 5}, {{-1, 0, 1, 0, 0, 4}, {0, -1, 0, 1, 0, 12}, {0, 0, 0, 0, 1, 18}, {-3, -5, 0, 0, 0, 0}}};
        TYPE_PROBLEM(f(), open);
        drive::click(f().RadioButton_Max);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(!rec.messages[0].startsWith(QStringLiteral("Успіх")), qPrintable(rec.messages[0]));
        QVERIFY(!analysis()->isEnabled());
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(!panel()->isVisible());
    }

    // Ctrl+D after the optimum: the part in view under the log, the two
    // tables in the grid's format with nothing cut, the dual problem with
    // the signs of its variables said once; F8 turns them into fractions
    // and back; the log itself keeps only the run's blocks.
    void ctrlDShowsThePart()
    {
        solveProductMix();
        QVERIFY(analysis()->isEnabled());
        const int logRows = res()->rowCount();
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(panel()->isVisible());
        const QRect inWindow(panel()->mapTo(&f(), QPoint(0, 0)), panel()->size());
        QVERIFY2(f().rect().contains(inWindow), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                               .arg(inWindow.x())
                                                               .arg(inWindow.y())
                                                               .arg(inWindow.width())
                                                               .arg(inWindow.height())));
        QVERIFY(panel()->geometry().top() >= res()->geometry().bottom()); // under the log
        QVERIFY(variables()->isVisible() && variables()->height() > 40);
        QCOMPARE(res()->rowCount(), logRows);
        QVERIFY(!logHoldsTheSection());

        // clang-format off
        QCOMPARE(row(variables(), "X1"), QStringList({"X1", "2", "так", "0", "3", "[0; 7,5]"}));
        QCOMPARE(row(variables(), "X4"), QStringList({"X4", "0", "ні", "-1,5", "0", "(−∞; 1,5]"}));
        QCOMPARE(row(constraints(), "Рівняння 1"), QStringList({"Рівняння 1", "4", "=", "4", "0", "0", "[2; +∞)", "так"}));
        QCOMPARE(row(constraints(), "Рівняння 2"), QStringList({"Рівняння 2", "12", "=", "12", "0", "1,5", "[6; 18]", "так"}));
        // clang-format on
        QVERIFY2(dual().contains(QStringLiteral("W = 4·y₁ + 12·y₂ + 18·y₃ → min\ny₁ + 3·y₃ ≥ 3   (X1)\n"
                                                "2·y₂ + 2·y₃ ≥ 5   (X2)\ny₁, y₂, y₃ ≥ 0\nW* = L* = 36")),
                 qPrintable(dual()));
        QVERIFY2(!dual().contains(QStringLiteral("довільного знаку")), qPrintable(dual()));
        nothingCut(variables());
        nothingCut(constraints());

        drive::key(Qt::Key_F8);
        QTRY_COMPARE(row(constraints(), "Рівняння 2").value(5), QStringLiteral("3/2"));
        QCOMPARE(row(variables(), "X1").value(5), QStringLiteral("[0; 15/2]"));
        nothingCut(variables());
        drive::key(Qt::Key_F8);
        QCOMPARE(row(constraints(), "Рівняння 2").value(5), QStringLiteral("1,5"));
        QVERIFY(!logHoldsTheSection());

        // Pressed again: the same part.
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(constraints()->model()->rowCount(), 3);

        // Enter in the part runs no new search over the log it reads.
        QVERIFY(panel()->isAncestorOf(QApplication::focusWidget()));
        drive::key(Qt::Key_Return);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(panel()->isVisible());
    }

    void afterAnArtificialBasis_data()
    {
        QTest::addColumn<QString>("method");
        QTest::newRow("two phases") << "Action_TwoPhase";
        QTest::newRow("M-method") << "Action_MMethod";
    }
    // A run from an artificial basis ends in the same optimum: the part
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
        QCOMPARE(row(variables(), "X1").mid(0, 3), QStringList({"X1", "0,4", "так"}));
        drive::key(Qt::Key_F8);
        QTRY_COMPARE(row(variables(), "X2").mid(0, 3), QStringList({"X2", "9/5", "так"}));
        QVERIFY(dual().endsWith(QStringLiteral("W* = L* = 17/5")));
    }

    // Problems from the editor, in the model's terms: each variable's value,
    // reduced cost and cost range, each constraint's left side, dual value
    // and (at its bound) right-side range are glpsol's on the same LP file.
    void modelTermsAgainstGlpsol_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lp");
        // clang-format off
        QTest::newRow("≤ rows, maximum") << "max Z = 3x1 + 5x2\nc1: x1 <= 4\nc2: 2x2 <= 12\nc3: 3x1 + 2x2 <= 18" << "Maximize\n Z: 3 x1 + 5 x2\nSubject To\n c1: x1 <= 4\n c2: 2 x2 <= 12\n c3: 3 x1 + 2 x2 <= 18\nEnd\n";
        QTest::newRow("≥ rows, a free variable") << "min Z = x1 + 2x2 + x3\nc1: x1 + x2 >= 3\nc2: x3 - 2x1 >= -4\nx3 free" << "Minimize\n Z: x1 + 2 x2 + x3\nSubject To\n c1: x1 + x2 >= 3\n c2: - 2 x1 + x3 >= -4\nBounds\n x3 free\nEnd\n";
        QTest::newRow("an equation, a ≥ row inactive") << "max Z = 2x1 + x2 + 3x3\nc1: x1 + x2 + x3 = 10\nc2: x1 - x3 <= 2\nc3: x2 + 2x3 <= 14\nc4: x1 + x2 >= 1" << "Maximize\n Z: 2 x1 + x2 + 3 x3\nSubject To\n c1: x1 + x2 + x3 = 10\n c2: x1 - x3 <= 2\n c3: x2 + 2 x3 <= 14\n c4: x1 + x2 >= 1\nEnd\n";
        // clang-format on
    }
    void modelTermsAgainstGlpsol()
    {
        QFETCH(QString, typed);
        QFETCH(QString, lp);
        REQUIRE_INSTALLED(!referees::toolPath("glpsol").isEmpty(), "glpsol (Debian glpk-utils)");
        const QString file = dir_.filePath(QStringLiteral("p.lp"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(lp.toUtf8());
        }
        const referees::Glpsol solution = referees::glpsol(file, dir_.path());
        const referees::GlpsolRanges ranges = referees::glpsolRanges(file, dir_.path());
        QVERIFY2(solution.ran && ranges.ran, qPrintable(solution.output));

        solveInEditor(typed);
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(toggle()->isVisible());
        QVERIFY(!toggle()->isChecked());
        for (std::size_t j = 0; j < ranges.columns.size(); ++j) {
            const referees::GlpsolRange &theirs = ranges.columns[j];
            const QStringList ours = row(variables(), theirs.name);
            QVERIFY2(ours.size() == 6, qPrintable(theirs.name));
            const QString why = ours.join(QStringLiteral(" | "))
                                + QStringLiteral(" / glpsol %1 %2 [%3; %4]")
                                      .arg(solution.columnValue[j])
                                      .arg(solution.columnDual[j])
                                      .arg(theirs.costLow)
                                      .arg(theirs.costHigh);
            QVERIFY2(same(number(ours[1]), solution.columnValue[j]), qPrintable(why));
            QVERIFY2(same(number(ours[3]), solution.columnDual[j]), qPrintable(why));
            QCOMPARE(ours[2], QString::fromUtf8(theirs.status == QLatin1String("BS") ? "так" : "ні"));
            const auto [low, high] = range(ours[5]);
            QVERIFY2(same(low, theirs.costLow) && same(high, theirs.costHigh), qPrintable(why));
        }
        for (std::size_t i = 0; i < ranges.rows.size(); ++i) {
            const referees::GlpsolRange &theirs = ranges.rows[i];
            const QStringList ours = row(constraints(), theirs.name);
            QVERIFY2(ours.size() == 8, qPrintable(theirs.name));
            const QString why = ours.join(QStringLiteral(" | "))
                                + QStringLiteral(" / glpsol %1 %2 %3 [%4; %5]")
                                      .arg(solution.rowValue[i])
                                      .arg(solution.rowDual[i])
                                      .arg(theirs.status)
                                      .arg(theirs.activityLow)
                                      .arg(theirs.activityHigh);
            QVERIFY2(same(number(ours[1]), solution.rowValue[i]), qPrintable(why));
            QVERIFY2(same(number(ours[5]), solution.rowDual[i]), qPrintable(why));
            QCOMPARE(ours[7], QString::fromUtf8(theirs.status == QLatin1String("BS") ? "ні" : "так"));
            if (theirs.status == QLatin1String("BS")) continue; // glpsol's range there says something else
            const auto [low, high] = range(ours[6]);
            QVERIFY2(same(low, theirs.activityLow) && same(high, theirs.activityHigh), qPrintable(why));
        }
        // The dual's optimum is the primal's.
        QVERIFY2(dual().contains(QStringLiteral("W* = Z* = %1").arg(solution.objective).replace('.', ',')),
                 qPrintable(dual()));
    }

    // A converted problem: the model's terms, the table's one toggle away,
    // by a click and by Alt+Т; F8 keeps the chosen terms.
    void toggleBetweenTerms()
    {
        solveInEditor(QStringLiteral("max Z = 3x1 + 5x2\nc2: 2x2 <= 12\nc3: 3x1 + 2x2 <= 18\nx1 <= 4"));
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(row(variables(), "x2").mid(0, 3), QStringList({"x2", "6", "так"}));
        QCOMPARE(row(constraints(), "c2").value(5), QStringLiteral("1,5"));
        QCOMPARE(row(constraints(), "межа x1").mid(1, 7), QStringList({"2", "≤", "4", "2", "0", "[2; +∞)", "ні"}));
        QVERIFY2(dual().contains(QStringLiteral("W* = Z* = 36")), qPrintable(dual()));

        drive::click(toggle());
        QVERIFY(toggle()->isChecked());
        QVERIFY(row(variables(), "x2").isEmpty());
        QCOMPARE(row(variables(), "X2").mid(0, 3), QStringList({"X2", "6", "так"}));
        QVERIFY(!row(constraints(), "Рівняння 1").isEmpty());
        QVERIFY2(dual().contains(QStringLiteral("W* = L* = 36")), qPrintable(dual()));

        drive::key(Qt::Key_F8);
        QTRY_COMPARE(row(constraints(), "Рівняння 2").value(0), QStringLiteral("Рівняння 2"));
        QVERIFY(toggle()->isChecked());

        drive::alt(QChar(0x0422)); // Alt+Т, which clicks the toggle as a button's access key does: shortly
        QTRY_VERIFY(!toggle()->isChecked());
        QTRY_COMPARE(row(constraints(), "c2").value(5), QStringLiteral("3/2"));
    }

    // The notes of the model's terms name its constraints and variables;
    // the table's X columns are said only in the table's terms.
    void notesInTheModelsNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("note");
        // clang-format off
        QTest::newRow("not unique") << "max Z = x1 + x2\nc1: x1 + x2 <= 4\nc2: x1 - x2 <= 2" << "оптимум не єдиний — нульову оцінку мають небазисні запас c2;";
        QTest::newRow("degenerate") << "max Z = x1 + x2\nc1: x1 + 2x2 <= 4\nc2: 2x1 + x2 <= 4\nc3: 3x1 + 3x2 <= 8" << "оптимум вироджений — дорівнюють 0 базисні запас c3;";
        // clang-format on
    }
    void notesInTheModelsNames()
    {
        QFETCH(QString, typed);
        QFETCH(QString, note);
        solveInEditor(typed);
        drive::key(Qt::Key_D, Qt::ControlModifier);
        const QString notes = dual().mid(dual().indexOf(QStringLiteral("W* = ")));
        QVERIFY2(notes.contains(note), qPrintable(notes));
        QVERIFY2(!notes.contains(QRegularExpression(QStringLiteral("X[0-9]"))), qPrintable(notes));
    }

    // Ctrl+C in the part and its menu's «Копіювати аналіз» carry both
    // tables as tables, under the title; the log's copy no longer does.
    void copyCarriesTheTables()
    {
        solveProductMix();
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QApplication::clipboard()->clear();
        drive::key(Qt::Key_C, Qt::ControlModifier);
        const QMimeData *mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        const QString text = mime->text();
        QVERIFY2(text.startsWith(Title + QStringLiteral("\nL* = 36\n\nЗмінні\nЗмінна\tЗначення\tБазисна\t")),
                 qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("\nРівняння 2\t12\t=\t12\t0\t1,5\t[6; 18]\tтак\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("W* = L* = 36")), qPrintable(text));
        const QString html = mime->html();
        QVERIFY2(html.contains(QStringLiteral("<h3>Обмеження</h3>")), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("<td>Рівняння 2</td><td>12</td>")), qPrintable(html));

        QApplication::clipboard()->clear();
        QTest::mouseClick(variables()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        auto *copy = panel()->findChild<QAction *>(QStringLiteral("Action_AnalysisCopy"));
        QVERIFY(copy && panel()->actions().contains(copy));
        QCOMPARE(panel()->contextMenuPolicy(), Qt::ActionsContextMenu);

        CHOOSE_ON_CELL(res(), 1, 1, "Results_CopyAll");
        QVERIFY(!QApplication::clipboard()->text().contains(Title));
    }

    // Calculate again and New hide the part.
    void newRunHidesThePart()
    {
        solveProductMix();
        CHOOSE_ON_CELL(res(), 1, 1, "Action_Analysis");
        QVERIFY(panel()->isVisible());
        drive::click(f().BitBtn_New);
        QVERIFY(!analysis()->isEnabled());
        QVERIFY(!panel()->isVisible());

        rec.clear();
        drive::click(f().BitBtn_Count);
        QVERIFY(analysis()->isEnabled());
        QVERIFY(!panel()->isVisible());
    }
};

QTEST_MAIN(TestWindowAnalysis)
#include "test_window_analysis.moc"
