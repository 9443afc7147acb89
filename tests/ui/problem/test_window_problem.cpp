// The problem editor through the window: «Задача...» opens by Ctrl+M and by
// the source grid's menu with the focus in its text; a problem typed there
// key by key and sent by Ctrl+Enter fills the table as typing would, turns
// the artificial basis on and shows the legend; Calculate's box then adds
// the model's own values; a mistake is named by line and column, its line
// marked and the table left alone; the text goes with Save and comes back
// with Open.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <cmath>

#include "support/FileDialogs.h"
#include "support/Referees.h"
#include "support/WindowTest.h"
#include "ui/problem/NumberedTextEdit.h"
#include "ui/problem/ProblemEditor.h"

using drive::Problem;

namespace {

const QStringList Textbook = {"max L = 3x1 + 2x2", "x1 + x2 <= 4", "x1 - x2 >= 1", "x2 <= 3,5"};

} // namespace

class TestWindowProblem : public support::WindowTest {
    Q_OBJECT

    QTemporaryDir dir_;

    ui::ProblemEditorWindow *editor()
    {
        return f().findChild<ui::ProblemEditorWindow *>(QStringLiteral("FormProblem"));
    }

    // Ctrl+M in the main window, then each line typed and ended by Enter.
    void typeInEditor(const QStringList &lines)
    {
        drive::key(Qt::Key_M, Qt::ControlModifier);
        QVERIFY(editor());
        // The window takes the keyboard once it is up.
        QTRY_COMPARE(QApplication::focusWidget(), editor()->Memo_Problem);
        for (const QString &line : lines) {
            drive::type(line);
            drive::key(Qt::Key_Return);
        }
    }

private slots:
    void init()
    {
        WindowTest::init();
        if (editor()) editor()->Memo_Problem->clear();
    }
    void cleanup()
    {
        if (editor()) editor()->close();
        WindowTest::cleanup();
    }

    // Both ways in: the key and the source grid's menu; the text monospaced
    // and numbered.
    void opens()
    {
        drive::clickCell(src(), 1, 1);
        QMenu *menu = drive::contextMenu(src(), 1, 1);
        QAction *item = drive::menuItem(menu, "Action_Problem");
        QVERIFY(item);
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
        drive::chooseMenuItem(menu, "Action_Problem");
        QVERIFY(editor() && editor()->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), editor()->Memo_Problem);
        // Monospaced as a reader sees it: every digit, letter and sign of a
        // problem as wide as the others (fontconfig does not mark every
        // monospaced face fixed-pitch, Noto Sans Mono among them).
        const QFontMetricsF metrics(editor()->Memo_Problem->font());
        const QString sample = QStringLiteral("0123456789xmaXLinf<=>+-*/,.:# ійхї");
        for (const QChar c : sample)
            QVERIFY2(metrics.horizontalAdvance(c) == metrics.horizontalAdvance(QLatin1Char('x')),
                     qPrintable(QString(c)));
        QVERIFY(editor()->Memo_Problem->marginWidth() > 0);
        drive::key(Qt::Key_Escape);
        QTRY_VERIFY(!editor()->isVisible());
        ACTIVATE(&f());
        typeInEditor({"max L = x1"});
        QCOMPARE(editor()->Memo_Problem->toPlainText(), QStringLiteral("max L = x1\n"));
    }

    // The textbook problem: the equality form in the grid, F7 on, the
    // legend, and the model's values after the usual outcome.
    void transfersAndSolves()
    {
        typeInEditor(Textbook);
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(rec.messages, QStringList());
        QCOMPARE(f().SpinEdit_m->value(), 3);
        QCOMPARE(f().SpinEdit_n->value(), 5);
        QVERIFY(f().RadioButton_Max->isChecked());
        QVERIFY(f().findChild<QAction *>(QStringLiteral("Action_ArtificialBasis"))->isChecked());
        const QStringList rows = {drive::text(src(), 0, 1), drive::text(src(), 0, 2), drive::text(src(), 0, 3)};
        QCOMPARE(rows, (QStringList{"X3", "X1", "X5"}));
        QStringList cells;
        for (int r = 1; r <= 4; ++r)
            for (int c = 1; c <= 6; ++c)
                cells << drive::text(src(), c, r);
        QCOMPARE(cells.join(' '), QStringLiteral("1 1 1 0 0 4 1 -1 0 -1 0 1 0 1 0 0 1 3,5 -3 -2 0 0 0 0"));
        const QString legend = editor()->Memo_Legend->toPlainText();
        QVERIFY2(legend.contains(QStringLiteral("X4 — додаткова змінна обмеження 2 (з мінусом)")), qPrintable(legend));
        QVERIFY2(legend.contains(QStringLiteral("X5 — додаткова змінна межі x2 ≤ 3,5")), qPrintable(legend));

        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.last().startsWith(QStringLiteral("Успіх:")), qPrintable(rec.messages.last()));
        QVERIFY2(rec.messages.last().endsWith(QStringLiteral("рівний 12\r\rx1 = 4\rx2 = 0\rL = 12")),
                 qPrintable(rec.messages.last()));
    }

    // No feasible solution: the box names the constraint as the model
    // writes it while the table is the model's; once a cell is edited the
    // table is the user's own and the box speaks of its equations.
    void infeasibleNamesTheConstraint_data()
    {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("named");
        // clang-format off
        QTest::newRow("the model's table") << false << "R1 (обмеження 2: 2x1 + 2x2 ≥ 7)";
        QTest::newRow("L(x) edited") << true << "R1 (рівняння 2)";
        // clang-format on
    }
    void infeasibleNamesTheConstraint()
    {
        QFETCH(bool, edited);
        QFETCH(QString, named);
        typeInEditor({"max L = x1 + x2", "c1: x1 + x2 <= 3", "2x1 + 2x2 >= 7"});
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(rec.messages, QStringList());
        ACTIVATE(&f());
        if (edited) drive::typeCell(src(), 1, 3, QStringLiteral("-2"));
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.last().endsWith("штучні змінні не дорівнюють 0: " + named),
                 qPrintable(rec.messages.last()));
    }

    // A table typed by hand since the last Open, Save or transfer is
    // replaced only after «Замінити таблицю, набрану вручну?» is answered
    // «Так» («Ні» the default, and Escape's answer); a table the last
    // transfer made, untouched since, is replaced at once.
    void transferAsksBeforeReplacingTyping_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("replaced");
        // clang-format off
        QTest::newRow("Enter: «Ні», the default") << "enter" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("a click on «Так»") << "yes" << true;
        // clang-format on
    }
    void transferAsksBeforeReplacingTyping()
    {
        QFETCH(QString, answer);
        QFETCH(bool, replaced);
        QStringList asked;
        drive::ModalWatcher watcher([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                                    [&](QWidget *w) {
                                        auto *box = static_cast<QMessageBox *>(w);
                                        asked << box->text();
                                        drive::activate(box);
                                        if (answer == QLatin1String("yes")) {
                                            for (QAbstractButton *b : box->buttons())
                                                if (b->text() == QStringLiteral("&Так")) drive::click(b);
                                        } else {
                                            drive::key(answer == QLatin1String("enter") ? Qt::Key_Return
                                                                                        : Qt::Key_Escape);
                                        }
                                    });
        // The empty table at start, and the table a transfer made: no question.
        typeInEditor(Textbook);
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(asked, QStringList());
        QCOMPARE(f().SpinEdit_m->value(), 3);

        // A value typed by hand.
        ACTIVATE(&f());
        drive::typeCell(src(), 1, 1, QStringLiteral("9"));
        drive::clickCell(src(), 2, 1);
        drive::key(Qt::Key_M, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), editor()->Memo_Problem);
        drive::key(Qt::Key_A, Qt::ControlModifier);
        for (const QString &line : {QStringLiteral("min L = x1 + x2"), QStringLiteral("x1 + x2 >= 2")}) {
            drive::type(line);
            drive::key(Qt::Key_Return);
        }
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(asked, QStringList{QStringLiteral("Замінити таблицю, набрану вручну?")});
        QCOMPARE(rec.messages, QStringList());
        QCOMPARE(f().SpinEdit_m->value(), replaced ? 1 : 3);
        QCOMPARE(drive::text(src(), 1, 1), replaced ? QStringLiteral("1") : QStringLiteral("9"));
        QCOMPARE(f().RadioButton_Min->isChecked(), replaced);
    }

    // A mistake: the box names line and column, the line is marked, the
    // table stays as it was.
    void mistakeChangesNothing()
    {
        const int m = f().SpinEdit_m->value(), n = f().SpinEdit_n->value();
        typeInEditor({"max L = x1", "x1 + x2 4"});
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages.last().startsWith(QStringLiteral("Рядок 2, позиція 9: очікується знак")),
                 qPrintable(rec.messages.last()));
        QCOMPARE(rec.kinds.last(), ui::MsgKind::Error);
        QCOMPARE(editor()->Memo_Problem->errorLine(), 2);
        QCOMPARE(editor()->Memo_Problem->extraSelections().size(), 1);
        QCOMPARE(f().SpinEdit_m->value(), m);
        QCOMPARE(f().SpinEdit_n->value(), n);
        // Typing on clears the mark.
        drive::type("+");
        QCOMPARE(editor()->Memo_Problem->errorLine(), 0);
        QCOMPARE(editor()->Memo_Problem->extraSelections().size(), 0);
    }

    // The button does what the key does; a locked input refuses it.
    void buttonAndLock()
    {
        typeInEditor(Textbook);
        drive::click(editor()->Button_Transfer);
        QCOMPARE(f().SpinEdit_m->value(), 3);
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QVERIFY(Problem.InputLocked);
        rec.clear();
        ACTIVATE(editor());
        drive::click(editor()->Button_Transfer);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages.last().contains(QStringLiteral("«Новий розрахунок»")));
    }

    // Save keeps the text with the table; Open brings both back, and the
    // model's values come with the outcome again.
    void savedAndOpened()
    {
        typeInEditor(Textbook);
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        ACTIVATE(&f());
        const QString file = dir_.filePath(QStringLiteral("textbook.simplex"));
        auto dialog = drive::answerFileDialog(file);
        drive::key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        ACTIVATE(&f());
        const QByteArray bytes = drive::readFile(file);
        QVERIFY2(bytes.endsWith("| max L = 3x1 + 2x2\n| x1 + x2 <= 4\n| x1 - x2 >= 1\n| x2 <= 3,5\n| \n"),
                 bytes.constData());

        drive::key(Qt::Key_M, Qt::ControlModifier);
        drive::key(Qt::Key_A, Qt::ControlModifier);
        drive::key(Qt::Key_Delete);
        QCOMPARE(editor()->Memo_Problem->toPlainText(), QString());
        ACTIVATE(&f());
        dialog = drive::answerFileDialog(file);
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        ACTIVATE(&f());
        QCOMPARE(editor()->Memo_Problem->toPlainText(), Textbook.join('\n') + '\n');
        QVERIFY(editor()->Memo_Legend->toPlainText().contains(QStringLiteral("X1 = x1")));
        drive::click(f().BitBtn_Count);
        QVERIFY2(rec.messages.last().endsWith(QStringLiteral("x1 = 4\rx2 = 0\rL = 12")),
                 qPrintable(rec.messages.last()));
    }

    // An LP file through Open's dialog or dropped on the window: converted,
    // F7 on, the legend in the editor; a file GLPK refuses: a box with the
    // file's line, nothing changed.
    void opensOtherFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("box");
        const QByteArray lp = "Minimize\n z: 4 x1 + x2\nSubject To\n c1: 3 x1 + x2 = 3\n c2: 4 x1 + 3 x2 >= 6\n c3: x1 "
                              "+ 2 x2 <= 4\nEnd\n";
        const QByteArray bad = "Minimize\n z: x1\nSubject To\n c1: x1 + <= 4\nEnd\n";
        // clang-format off
        QTest::newRow("CPLEX LP") << "t.lp" << lp << false << "";
        QTest::newRow("CPLEX LP dropped") << "t.lp" << lp << true << "";
        QTest::newRow("MathProg") << "t.mod" << QByteArray("var x1 >= 0;\nvar x2 >= 0;\nminimize z: 4 * x1 + x2;\nc1: 3 * x1 + x2 = 3;\nc2: 4 * x1 + 3 * x2 >= 6;\nc3: x1 + 2 * x2 <= 4;\nend;\n") << false << "";
        QTest::newRow("refused") << "bad.lp" << bad << false << "рядок 4: GLPK не прочитав файл: пропущено ім'я змінної (GLPK: missing variable name)";
        QTest::newRow("refused, dropped") << "bad.lp" << bad << true << "рядок 4: GLPK не прочитав файл";
        // clang-format on
    }
    void opensOtherFormats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, dropped);
        QFETCH(QString, box);
        const QString file = dir_.filePath(name);
        QVERIFY(drive::writeFile(file, bytes));
        const int m = f().SpinEdit_m->value();
        if (dropped) {
            QVERIFY(drive::drop(&f(), file));
        } else {
            auto dialog = drive::answerFileDialog(file);
            drive::key(Qt::Key_O, Qt::ControlModifier);
            QVERIFY(dialog->shown);
        }
        ACTIVATE(&f());
        if (!box.isEmpty()) {
            QCOMPARE(rec.messages.size(), 1);
            QVERIFY2(rec.messages.last().contains(box), qPrintable(rec.messages.last()));
            QVERIFY(rec.messages.last().contains(name));
            QCOMPARE(f().SpinEdit_m->value(), m);
            return;
        }
        QCOMPARE(rec.messages, QStringList());
        QCOMPARE(f().SpinEdit_m->value(), 3);
        QCOMPARE(f().SpinEdit_n->value(), 4);
        QVERIFY(f().findChild<QAction *>(QStringLiteral("Action_ArtificialBasis"))->isChecked());
        drive::key(Qt::Key_M, Qt::ControlModifier);
        QTRY_COMPARE(QApplication::focusWidget(), editor()->Memo_Problem);
        QVERIFY(editor()->Memo_Legend->toPlainText().contains(
            QStringLiteral("X3 — додаткова змінна обмеження c2 (з мінусом)")));
        // The problem itself, as «Перенести в таблицю» would take it.
        QCOMPARE(editor()->Memo_Problem->toPlainText(),
                 QStringLiteral("min z = 4x1 + x2\nc1: 3x1 + x2 = 3\nc2: 4x1 + 3x2 >= 6\nc3: x1 + 2x2 <= 4\n"));
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QVERIFY2(rec.messages.last().endsWith(QStringLiteral("рівний 3,4\r\rx1 = 0,4\rx2 = 1,8\rz = 3,4")),
                 qPrintable(rec.messages.last()));
    }

    // The model's own values after runs that leave the specified path: the
    // M-method, and two phases where an equation is removed as redundant
    // (the table loses a row; the values must still come from the right
    // ones). Each value equals glpsol's on the same file, shifted, split and
    // bounded variables included.
    void modelValuesAsGlpsol_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("logged"); // a block's title or note the run must show
        // The basis the conversion names (X1 for the equation) is not
        // feasible, so the run starts from an artificial one.
        const QByteArray plain = "Maximize\n z: x1 + x2\nSubject To\n c1: - x1 + x2 = 2\n c2: x1 + x2 <= 6\nEnd\n";
        const QByteArray bounded = "Maximize\n z: 2 x1 + 3 x2 - x3\nSubject To\n c1: - x1 + x2 + x3 = 1\n c2: x1 + x2 "
                                   "+ 2 x3 <= 10\nBounds\n x1 >= 0.5\n x2 <= 4\n x3 free\nEnd\n";
        const QByteArray redundant = "Maximize\n z: x1 + 2 x2 - 2 x3\nSubject To\n c1: x1 + x2 - x3 = 2\n c2: 2 x1 + 2 "
                                     "x2 - 2 x3 = 4\n c3: x1 + x3 <= 1.5\nBounds\n x2 <= 1.25\nEnd\n";
        // clang-format off
        QTest::newRow("M-method") << plain << "Action_MMethod" << "М-метод";
        QTest::newRow("M-method, shifted, free and bounded") << bounded << "Action_MMethod" << "М-метод";
        QTest::newRow("two phases, an equation removed") << redundant << "Action_TwoPhase" << "вилучено як зайве";
        QTest::newRow("M-method, an artificial basic at 0") << redundant << "Action_MMethod" << "М-метод";
        // clang-format on
    }
    void modelValuesAsGlpsol()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, method);
        QFETCH(QString, logged);
        REQUIRE_INSTALLED(!referees::toolPath("glpsol").isEmpty(), "glpsol (Debian glpk-utils)");
        const QString file = dir_.filePath(QStringLiteral("m.lp"));
        QVERIFY(drive::writeFile(file, bytes));
        const referees::Glpsol g = referees::glpsol(file, dir_.path());
        QVERIFY2(g.status == referees::Status::Optimal, qPrintable(g.output));
        const std::vector<double> &theirs = g.columnValue;
        const double objective = g.objective;

        auto dialog = drive::answerFileDialog(file);
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        ACTIVATE(&f());
        CHOOSE_ON_CELL(src(), 1, 1, qPrintable(method));
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        const QString box = rec.messages.last();
        QVERIFY2(box.startsWith(QStringLiteral("Успіх")), qPrintable(box));
        bool shown = false;
        for (int r = 1; r < res()->rowCount() && !shown; ++r)
            shown = drive::text(res(), 0, r).contains(logged) || drive::text(res(), 1, r).contains(logged);
        QVERIFY2(shown, qPrintable(logged));

        // "x1 = 0,4", ..., "z = 3,4" after a blank line.
        const QStringList ours = box.split(QStringLiteral("\r\r")).last().split('\r');
        QCOMPARE(ours.size(), qsizetype(theirs.size()) + 1);
        const auto close = [](const QString &line, double expected) {
            const double value = QString(line.section(QStringLiteral(" = "), 1)).replace(',', '.').toDouble();
            return referees::close(value, expected);
        };
        for (int j = 0; j < int(theirs.size()); ++j) {
            QVERIFY2(ours[j].startsWith(QStringLiteral("x%1 = ").arg(j + 1)), qPrintable(ours[j]));
            QVERIFY2(
                close(ours[j], theirs[std::size_t(j)]),
                qPrintable(ours[j] + QStringLiteral(" / glpsol %1\n").arg(theirs[std::size_t(j)], 0, 'g', 17) + box));
        }
        QVERIFY2(close(ours.last(), objective),
                 qPrintable(ours.last() + QStringLiteral(" / glpsol %1").arg(objective)));
    }

    // «Аналіз розв'язку» after a model's run speaks of the model: its
    // variables, each row's slack and dual value dL*/d(right-hand side),
    // the bound's, and the dual problem from its own rows; F8 gives them in
    // fractions. A table no longer the model's gets the table's terms alone.
    void analysisOfTheModel()
    {
        typeInEditor({"max Z = 3x1 + 5x2", "x1 <= 4", "c2: 2x2 <= 12", "c3: 3x1 + 2x2 <= 18"});
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages.size(), 1);
        drive::key(Qt::Key_D, Qt::ControlModifier);
        auto *panel = f().findChild<QWidget *>(QStringLiteral("Panel_Analysis"));
        QVERIFY(panel && panel->isVisible());
        const auto rows = [&](const char *table) {
            QStringList all;
            const QAbstractItemModel &m = *panel->findChild<QTableView *>(QLatin1String(table))->model();
            for (int r = 0; r < m.rowCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < m.columnCount(); ++c)
                    cells << m.index(r, c).data().toString();
                all << cells.join(QStringLiteral(" | "));
            }
            return all;
        };
        const auto dual = [&] { return panel->findChild<QPlainTextEdit *>()->toPlainText().split('\n'); };
        // clang-format off
        QCOMPARE(rows("Table_AnalysisVariables"), QStringList({"x1 | 2 | так | 0 | 3 | [0; 7,5]", "x2 | 6 | так | 0 | 5 | [2; +∞)"}));
        QCOMPARE(rows("Table_AnalysisConstraints"), QStringList({"c2 | 12 | ≤ | 12 | 0 | 1,5 | [6; 18] | так", "c3 | 18 | ≤ | 18 | 0 | 1 | [12; 24] | так", "межа x1 | 2 | ≤ | 4 | 2 | 0 | [2; +∞) | ні"}));
        const QStringList expected = {"W = 12·y₁ + 18·y₂ + 4·y₃ → min", "3·y₂ + y₃ ≥ 3   (x1 ≥ 0)", "y₁, y₂, y₃ ≥ 0", "W* = Z* = 36"};
        // clang-format on
        for (const QString &line : expected)
            QVERIFY2(dual().contains(line), qPrintable(line + "\n---\n" + dual().join('\n')));

        drive::key(Qt::Key_F8);
        QTRY_VERIFY(
            rows("Table_AnalysisConstraints").contains(QStringLiteral("c2 | 12 | ≤ | 12 | 0 | 3/2 | [6; 18] | так")));

        // New, an edit, the same run: the link is gone, so is the model's part.
        drive::key(Qt::Key_F8);
        drive::click(f().BitBtn_New);
        drive::typeCell(src(), 6, 1, QStringLiteral("14"));
        drive::click(f().BitBtn_Count);
        drive::key(Qt::Key_D, Qt::ControlModifier);
        QVERIFY(panel->isVisible());
        QVERIFY(rows("Table_AnalysisVariables").value(0).startsWith(QStringLiteral("X1 | ")));
        QVERIFY(!panel->findChild<QCheckBox *>(QStringLiteral("CheckBox_TableTerms"))->isVisible());
    }

    // An edit of the table breaks the link: the outcome is the plain one.
    void editBreaksTheLink()
    {
        typeInEditor(Textbook);
        drive::key(Qt::Key_Return, Qt::ControlModifier);
        ACTIVATE(&f());
        drive::typeCell(src(), 6, 1, QStringLiteral("5"));
        drive::click(f().BitBtn_Count);
        QVERIFY2(rec.messages.last().endsWith(QStringLiteral("рівний 15")), qPrintable(rec.messages.last()));
    }
};

QTEST_MAIN(TestWindowProblem)
#include "test_window_problem.moc"
