// The problem editor through the window: «Задача...» opens by Ctrl+M and by
// the source grid's menu with the focus in its text; a problem typed there
// key by key and sent by Ctrl+Enter fills the table as typing would, turns
// the artificial basis on and shows the legend; Calculate's box then adds
// the model's own values; a mistake is named by line and column, its line
// marked and the table left alone; the text goes with Save and comes back
// with Open.
#include <QtTest>

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include "support/FileDialogs.h"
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
        QVERIFY(QFontInfo(editor()->Memo_Problem->font()).fixedPitch());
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

    // An LP file through Open's dialog: converted, F7 on, the legend in the
    // editor; a file GLPK refuses: a box with the file's line, nothing changed.
    void opensOtherFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("box");
        // clang-format off
        QTest::newRow("CPLEX LP") << "t.lp" << QByteArray("Minimize\n z: 4 x1 + x2\nSubject To\n c1: 3 x1 + x2 = 3\n c2: 4 x1 + 3 x2 >= 6\n c3: x1 + 2 x2 <= 4\nEnd\n") << "";
        QTest::newRow("MathProg") << "t.mod" << QByteArray("var x1 >= 0;\nvar x2 >= 0;\nminimize z: 4 * x1 + x2;\nc1: 3 * x1 + x2 = 3;\nc2: 4 * x1 + 3 * x2 >= 6;\nc3: x1 + 2 * x2 <= 4;\nend;\n") << "";
        QTest::newRow("refused") << "bad.lp" << QByteArray("Minimize\n z: x1\nSubject To\n c1: x1 + <= 4\nEnd\n") << "рядок 4: GLPK не прочитав файл";
        // clang-format on
    }
    void opensOtherFormats()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, box);
        const QString file = dir_.filePath(name);
        QVERIFY(drive::writeFile(file, bytes));
        const int m = f().SpinEdit_m->value();
        auto dialog = drive::answerFileDialog(file);
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialog->shown);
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
        ACTIVATE(&f());
        drive::click(f().BitBtn_Count);
        QVERIFY2(rec.messages.last().endsWith(QStringLiteral("рівний 3,4\r\rx1 = 0,4\rx2 = 1,8\rz = 3,4")),
                 qPrintable(rec.messages.last()));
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
