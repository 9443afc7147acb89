// Problems in files through the window: typed with real keys, saved and
// opened again through the real file dialog and shortcuts, compared with the
// window as typing leaves it; unusable files dropped on the window, each with
// its box and nothing changed; saving that fails; the locked input; the
// source grid's menu; the shortcuts leaving typing alone.
#include <QtTest>

#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#include "support/FileDialogs.h"
#include "support/WindowTest.h"
#include "ui/SourceGridMenu.h"
#include "ui/files/ProblemFiles.h"

using drive::Problem;

namespace {

// Everything of the window and the problem state that Open must set as
// typing does.
struct Snapshot {
    QStringList source;  // every cell of the source grid, headers and labels too
    QStringList results; // every row of the results grid
    int spinM = 0, spinN = 0;
    bool minimum = true, maximum = false, targetEnabled = true;
    bool countEnabled = false, newEnabled = true, pauseEnabled = true, stopEnabled = true;
    bool editing = false;
    int m = 0, n = 0, lastRow = 0, lastCol = 0, resultRow = 0;
    bool locked = true, paused = true, stopRequested = true;
    QList<int> basis;        // all 100
    QList<QByteArray> table; // all 101 x 102 values, as bits
};

Snapshot snapshot(ui::TFormMain &w)
{
    Snapshot s;
    for (int r = 0; r < w.StGrid_SrcData->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < w.StGrid_SrcData->colCount(); ++c)
            cells << w.StGrid_SrcData->cellText(c, r);
        s.source << cells.join(QLatin1Char('|'));
    }
    s.results = drive::gridRows(w.StGrid_Results);
    s.results.prepend(QString::number(w.StGrid_Results->colCount()));
    s.spinM = w.SpinEdit_m->value();
    s.spinN = w.SpinEdit_n->value();
    s.minimum = w.RadioButton_Min->isChecked();
    s.maximum = w.RadioButton_Max->isChecked();
    s.targetEnabled = w.Panel_TargetType->isEnabled();
    s.countEnabled = w.BitBtn_Count->isEnabled();
    s.newEnabled = w.BitBtn_New->isEnabled();
    s.pauseEnabled = w.BitBtn_Pause->isEnabled();
    s.stopEnabled = w.BitBtn_Stop->isEnabled();
    s.editing = w.StGrid_SrcData->editing();
    s.m = Problem.EquationCount;
    s.n = Problem.VariableCount;
    s.lastRow = Problem.LastRow;
    s.lastCol = Problem.LastCol;
    s.resultRow = Problem.ResultRow;
    s.locked = Problem.InputLocked;
    s.paused = Problem.Paused;
    s.stopRequested = Problem.StopRequested;
    for (int i = 1; i <= state::MaxEquations; ++i)
        s.basis << Problem.Basis[i];
    for (int r = 1; r <= state::MaxEquations + 1; ++r)
        for (int c = 1; c <= state::MaxVariables + 1; ++c) {
            const long double v = Problem.SrcTable(r, c);
            s.table << QByteArray(reinterpret_cast<const char *>(&v), 10);
        }
    return s;
}

void compare(const Snapshot &a, const Snapshot &b)
{
    QCOMPARE(a.source, b.source);
    QCOMPARE(a.results, b.results);
    QCOMPARE(a.spinM, b.spinM);
    QCOMPARE(a.spinN, b.spinN);
    QCOMPARE(a.minimum, b.minimum);
    QCOMPARE(a.maximum, b.maximum);
    QCOMPARE(a.targetEnabled, b.targetEnabled);
    QCOMPARE(a.countEnabled, b.countEnabled);
    QCOMPARE(a.newEnabled, b.newEnabled);
    QCOMPARE(a.pauseEnabled, b.pauseEnabled);
    QCOMPARE(a.stopEnabled, b.stopEnabled);
    QCOMPARE(a.editing, b.editing);
    QCOMPARE(a.m, b.m);
    QCOMPARE(a.n, b.n);
    QCOMPARE(a.lastRow, b.lastRow);
    QCOMPARE(a.lastCol, b.lastCol);
    QCOMPARE(a.resultRow, b.resultRow);
    QCOMPARE(a.locked, b.locked);
    QCOMPARE(a.paused, b.paused);
    QCOMPARE(a.stopRequested, b.stopRequested);
    QCOMPARE(a.basis, b.basis);
    for (int i = 0; i < a.table.size(); ++i)
        if (a.table[i] != b.table[i])
            QFAIL(qPrintable(QStringLiteral("SrcTable[%1, %2] differs").arg(i / 102 + 1).arg(i % 102 + 1)));
}

const QByteArray Example = problems::MinimumExampleFile;

} // namespace

class TestWindowFiles : public support::WindowTest {
    Q_OBJECT

    QTemporaryDir dir;

    ui::ProblemFiles *files() { return f().problemFiles(); }
    QString path(const QString &name) { return dir.filePath(name); }

    // A problem of three equations typed from the start: the maximum
    // clicked, m and n by the spin keys, the basis and every value typed.
    void typeProblem()
    {
        drive::click(f().RadioButton_Max);
        TYPE_PROBLEM(f(), 3, 5, {"X3", "X4", "X5"},
                     {{"1", "1", "1", "0", "0", "4"},
                      {"1", "3", "0", "1", "0", "6"},
                      {"2", "1", "0", "0", "1", "5"},
                      {"-3", "-2,5", "0", "0,1", "0", "-0,75"}});
    }

    // Calculate by its access key; the log and the boxes it left.
    QStringList calculate()
    {
        rec.messages.clear();
        drive::alt(u'Р');
        QStringList log = drive::gridRows(f().StGrid_Results);
        log << rec.messages;
        return log;
    }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        QVERIFY(dir.isValid());
        // The file dialogs open in the working folder.
        QVERIFY(QDir::setCurrent(dir.path()));
    }

    // Typed and saved with Ctrl+S through the dialog; opened with Ctrl+O in a
    // new window that had been used for another problem first: the window
    // is as the typing left it, and the run gives the same log and box.
    void roundTrip()
    {
        STEP(typeProblem());
        const Snapshot typed = snapshot(f());
        const QString file = path(QStringLiteral("round-trip"));
        auto dialog = drive::answerFileDialog(file);
        drive::key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        // The dialog opens in the working folder, the test's own.
        QCOMPARE(dialog->folder, dir.path());
        ACTIVATE(&f());
        // The default suffix is the problem file's own.
        QVERIFY(QFile::exists(file + QStringLiteral(".simplex")));
        QCOMPARE(files()->currentFile(), file + QStringLiteral(".simplex"));
        STEP(compare(snapshot(f()), typed));
        const QStringList typedRun = calculate();
        QVERIFY2(typedRun.size() > 10, qPrintable(typedRun.join(QLatin1Char('\n'))));

        windows.open();
        ACTIVATE(&f());
        // Another problem first: a larger table, a stored row, a run and New.
        drive::arrowTo(f().SpinEdit_n, 7);
        drive::arrowTo(f().SpinEdit_m, 5);
        drive::typeCell(src(), 3, 5, QStringLiteral("7"));
        drive::typeCell(src(), 7, 4, QStringLiteral("9"));
        drive::arrowTo(f().SpinEdit_m, 4);
        calculate();
        drive::alt(u'Н');
        QVERIFY(!Problem.InputLocked);

        rec.messages.clear();
        dialog = drive::answerFileDialog(file + QStringLiteral(".simplex"));
        drive::clickCell(src(), 2, 2);
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        QCOMPARE(dialog->folder, dir.path());
        ACTIVATE(&f());
        QCOMPARE(rec.messages, QStringList());
        // The typing ended with a click on the first cell.
        drive::clickCell(src(), 1, 1);
        STEP(compare(snapshot(f()), typed));
        QCOMPARE(calculate(), typedRun);
    }

    // «Вихід» asks (Зберегти / Не зберігати / Скасувати) only when closing
    // would lose work: a file's table changed since Open or Save, or an
    // editor text neither transferred nor saved. A table never opened or
    // saved closes at once. Each answer does what it says.
    void exitAsksOnlyWhenWorkWouldBeLost_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("answer"); // empty: no box may come
        QTest::addColumn<bool>("closes");
        // clang-format off
        QTest::newRow("a new table typed: closes at once") << "typed" << "" << true;
        QTest::newRow("an opened file unchanged: closes at once") << "opened" << "" << true;
        QTest::newRow("an opened file changed, Escape cancels") << "opened, typed" << "escape" << false;
        QTest::newRow("an opened file changed, a click on «Не зберігати»") << "opened, typed" << "discard" << true;
        QTest::newRow("an opened file changed, Enter saves") << "opened, typed" << "save" << true;
        QTest::newRow("a saved table changed, a click on «Скасувати»") << "saved, typed" << "cancel" << false;
        QTest::newRow("an editor text not transferred, Escape") << "editor" << "escape" << false;
        QTest::newRow("the editor text transferred: closes at once") << "transferred" << "" << true;
        // clang-format on
    }
    void exitAsksOnlyWhenWorkWouldBeLost()
    {
        QFETCH(QString, before);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        const QString file = path(QStringLiteral("exit.simplex"));
        QFile::remove(file);
        QVERIFY(drive::writeFile(file, Example));
        if (before.startsWith(QLatin1String("opened"))) {
            auto dialog = drive::answerFileDialog(file);
            drive::key(Qt::Key_O, Qt::ControlModifier);
            QVERIFY(dialog->shown);
            ACTIVATE(&f());
        }
        if (before.startsWith(QLatin1String("saved"))) {
            QFile::remove(file); // no question of replacing it
            drive::typeCell(src(), 2, 1, QStringLiteral("5"));
            auto dialog = drive::answerFileDialog(file);
            drive::key(Qt::Key_S, Qt::ControlModifier);
            QVERIFY(dialog->shown);
            ACTIVATE(&f());
        }
        const QByteArray onDisk = drive::readFile(file);
        if (before.endsWith(QLatin1String("typed"))) {
            drive::typeCell(src(), 1, 1, QStringLiteral("7"));
            drive::clickCell(src(), 2, 2);
        }
        if (before == QLatin1String("editor") || before == QLatin1String("transferred")) {
            drive::key(Qt::Key_M, Qt::ControlModifier);
            auto *editor = f().findChild<QWidget *>(QStringLiteral("FormProblem"));
            QVERIFY(editor);
            QTRY_VERIFY(editor->isActiveWindow());
            for (const char *line : {"max L = x1 + x2", "x1 + 2x2 <= 4"}) {
                drive::type(QString::fromUtf8(line));
                drive::key(Qt::Key_Return);
            }
            if (before == QLatin1String("transferred")) drive::key(Qt::Key_Return, Qt::ControlModifier);
            QCOMPARE(rec.messages, QStringList());
            drive::key(Qt::Key_Escape);
            QTRY_VERIFY(!editor->isVisible());
            ACTIVATE(&f());
        }

        QStringList asked;
        drive::ModalWatcher watcher([](QWidget *w) { return qobject_cast<QMessageBox *>(w) != nullptr; },
                                    [&](QWidget *w) {
                                        auto *box = static_cast<QMessageBox *>(w);
                                        asked << box->text();
                                        drive::activate(box);
                                        // The default by Enter, Escape's answer, the others by a click.
                                        const auto button = [box](const char *text) {
                                            for (QAbstractButton *b : box->buttons())
                                                if (b->text() == QString::fromUtf8(text)) return b;
                                            return static_cast<QAbstractButton *>(nullptr);
                                        };
                                        if (answer == QLatin1String("save"))
                                            drive::key(Qt::Key_Return);
                                        else if (answer == QLatin1String("discard"))
                                            drive::click(button("&Не зберігати"));
                                        else if (answer == QLatin1String("cancel"))
                                            drive::click(button("&Скасувати"));
                                        else
                                            drive::key(Qt::Key_Escape);
                                    });
        drive::click(f().BitBtn_Exit);
        QCOMPARE(asked.size(), answer.isEmpty() ? 0 : 1);
        if (!asked.isEmpty())
            QCOMPARE(asked.front(),
                     QStringLiteral("Задачу змінено, а зміни не збережено.\nЗберегти їх перед виходом?"));
        QCOMPARE(f().isVisible(), !closes);
        QCOMPARE(rec.messages, QStringList());
        // Only «Зберегти» writes; the table stays whatever the answer.
        const QByteArray now = drive::readFile(file);
        QCOMPARE(now == onDisk, answer != QLatin1String("save"));
        if (answer == QLatin1String("save")) QVERIFY(now.contains("X3 7 "));
        if (before.endsWith(QLatin1String("typed"))) QCOMPARE(drive::text(src(), 1, 1), QStringLiteral("7"));
    }

    // Unusable files dropped on the window: each shows its box, naming the
    // file, the line and what is wrong, and the problem stays as it was.
    void badFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("content"); // "<missing>", "<folder>" or the bytes
        QTest::addColumn<QString>("said");
        const QByteArray head = "simplex-tableau 1\nm 2\nn 4\ngoal min\n";
        // clang-format off
        QTest::newRow("missing") << QByteArray("<missing>") << "такого файлу немає";
        QTest::newRow("folder") << QByteArray("<folder>") << "це папка, а не файл";
        QTest::newRow("unreadable") << QByteArray("<unreadable>") << "файл не вдається прочитати";
        QTest::newRow("empty") << QByteArray() << "файл порожній";
        QTest::newRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) << "рядок 1: файл двійковий";
        QTest::newRow("not UTF-8") << head + "X3 1 1 1 0 5\n\xff\xfe" << "рядок 6: текст не в кодуванні UTF-8";
        QTest::newRow("too large") << QByteArray(9 * 1024 * 1024, '#') << "файл завеликий";
        QTest::newRow("m out of range") << QByteArray("simplex-tableau 1\nm 101\n") << "рядок 2: кількість рівнянь m";
        QTest::newRow("n <= m") << QByteArray("simplex-tableau 1\nm 4\nn 4\n") << "рядок 3: кількість змінних n = 4";
        QTest::newRow("too few values") << head + "X3 1 1 1 0\n" << "рядок 5: рядок рівняння 1: має бути 5 чисел";
        QTest::newRow("too many values") << head + "X3 1 1 1 0 5 6\n" << "рядок 5: рядок рівняння 1: має бути 5 чисел";
        QTest::newRow("no number") << head + "X3 1 1 1 0 п'ять\n" << "рядок 5: рядок рівняння 1, число 5 «п'ять» не є числом";
        QTest::newRow("beyond 80 bits") << head + "X3 1 1 1 0 5\nX4 0 1 0 1 3\nL(x) 1 2 0 0 -1e4933\n" << "рядок 7: рядок L(x), число 5 «-1e4933» виходить за межі";
        QTest::newRow("basis outside") << head + "X9 1 1 1 0 5\n" << "рядок 5: рівняння 1: «X9» не є іменем";
        QTest::newRow("lines missing") << head + "X3 1 1 1 0 5\n" << "рядок 6: файл закінчився";
        QTest::newRow("line extra") << Example + "L(x) 1 2 0 0 0\n" << "рядок 8: зайвий рядок";
        // clang-format on
    }
    void badFilesChangeNothing()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        // A problem on screen, with a stored row, an open editor elsewhere.
        drive::arrowTo(f().SpinEdit_m, 3);
        drive::typeCell(src(), 2, 3, QStringLiteral("4,5"));
        drive::typeCell(src(), 0, 3, QStringLiteral("X1"));
        drive::arrowTo(f().SpinEdit_m, 2);
        drive::typeCell(src(), 4, 1, QStringLiteral("-2"));
        drive::clickCell(src(), 1, 1);
        const Snapshot before = snapshot(f());

        QString file = path(QStringLiteral("bad-%1.simplex").arg(QTest::currentDataTag()));
        if (content == "<unreadable>" && geteuid() == 0) {
            // Permissions do not stop root: a file whose every read fails.
            file = QStringLiteral("/proc/self/mem");
        } else if (content == "<unreadable>") {
            QVERIFY(drive::writeFile(file, Example));
            QVERIFY(QFile::setPermissions(file, {}));
        } else if (content == "<folder>")
            QVERIFY(QDir().mkpath(file));
        else if (content != "<missing>")
            QVERIFY(drive::writeFile(file, content));
        QVERIFY(drive::drop(&f(), file));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        const QString box = rec.messages.value(0);
        QVERIFY2(box.startsWith(QStringLiteral("Файл «%1» не відкрито:\r").arg(file)), qPrintable(box));
        QVERIFY2(box.contains(said), qPrintable(box));
        QVERIFY2(box.endsWith(QStringLiteral("\rЗадачу у вікні не змінено.")), qPrintable(box));
        STEP(compare(snapshot(f()), before));
        QCOMPARE(files()->currentFile(), QString());
    }

    // Models that would do harm, dropped on the window: the reader refuses
    // them in its walled-off process, the box says what happened, and
    // neither the window nor any file changes.
    void hostileModelsChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("model");
        QTest::addColumn<QString>("said");
        const QByteArray lp = "var x >= 0;\nmaximize z: x;\nc: x <= 1;\n";
        // clang-format off
        QTest::newRow("printf into a file") << lp + "printf \"x\" >> \"%DIR%/victim.txt\";\nend;\n" << "рядок 4: Модель намагається записати файл \"%DIR%/victim.txt\": відкриваючи задачу, програма не змінює жодного файлу.\r";
        QTest::newRow("a recursion past the stack") << QByteArray("param N := 2000000;\nparam f{n in 0..N} := if n = 0 then 1 else f[n-1] + 1;\nvar x >= 0;\nmaximize z: x;\nc: x <= f[N];\nend;\n") << ":\rGLPK завершився аварійно.\r";
        // clang-format on
    }
    void hostileModelsChangeNothing()
    {
        QFETCH(QByteArray, model);
        QFETCH(QString, said);
        STEP(typeProblem());
        const Snapshot before = snapshot(f());
        QVERIFY(drive::writeFile(path(QStringLiteral("victim.txt")), "kept\n"));
        const QString file = path(QStringLiteral("hostile.mod"));
        QVERIFY(drive::writeFile(file, model.replace("%DIR%", QFile::encodeName(dir.path()))));
        QVERIFY(drive::drop(&f(), file));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        QVERIFY2(rec.messages.value(0).contains(said.replace(QStringLiteral("%DIR%"), dir.path())),
                 qPrintable(rec.messages.value(0)));
        STEP(compare(snapshot(f()), before));
        QCOMPARE(drive::readFile(path(QStringLiteral("victim.txt"))), QByteArray("kept\n"));
    }

    // Where the kernel allows no wall, a dropped model is read only when
    // the user says so: Escape on the question leaves the window as it was,
    // «Прочитати без захисту» reads it.
    void modelWithoutWallsAsks_data()
    {
        QTest::addColumn<bool>("trust");
        // clang-format off
        QTest::newRow("Escape") << false;
        QTest::newRow("read without walls") << true;
        // clang-format on
    }
    void modelWithoutWallsAsks()
    {
        QFETCH(bool, trust);
        STEP(typeProblem());
        const Snapshot before = snapshot(f());
        const QString file = path(QStringLiteral("plain.mod"));
        QVERIFY(drive::writeFile(file, "var x >= 0;\nvar y >= 0;\nmaximize z: x + y;\nc: x + 2 * y <= 4;\nend;\n"));
        auto asked = std::make_shared<QString>();
        drive::whenModal<QMessageBox>([asked, trust](QMessageBox *box) {
            *asked = box->objectName() + QLatin1Char('|') + box->text();
            drive::activate(box);
            if (trust)
                QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
            else
                QTest::keyClick(box, Qt::Key_Escape);
        });
        qputenv("SIMPLEX_READER_WALLS", "none");
        const bool dropped = drive::drop(&f(), file);
        qunsetenv("SIMPLEX_READER_WALLS");
        QVERIFY(dropped);
        QVERIFY2(asked->startsWith(QStringLiteral("TrustModelBox|")) && asked->contains(QStringLiteral("Landlock")),
                 qPrintable(*asked));
        QCOMPARE(rec.messages, QStringList());
        if (!trust) {
            STEP(compare(snapshot(f()), before));
            return;
        }
        QCOMPARE(Problem.EquationCount, 1);
        QCOMPARE(Problem.VariableCount, 3);
    }

    // A model that would read for ever: after 300 ms the box «Читання
    // моделі…» counts the seconds; Escape ends the reader at once and leaves
    // the window as it was; the typed problem then solves as it would have.
    void runawayModelCancelledByEscape()
    {
        STEP(typeProblem());
        const Snapshot typed = snapshot(f());
        const QString file = path(QStringLiteral("runaway.mod"));
        QVERIFY(drive::writeFile(file, "set S := 1..3000;\nvar x >= 0;\nmaximize z: x;\nc: x <= sum{i in S, j in S, "
                                       "k in S} (i + j + k);\nend;\n"));
        struct Seen {
            bool shown = false;
            QString reading, seconds, cancel;
            QElapsedTimer escaped;
        };
        auto seen = std::make_shared<Seen>();
        auto dialog = drive::answerFileDialog(file);
        auto *timer = new QTimer(this);
        timer->setInterval(5);
        connect(timer, &QTimer::timeout, timer, [timer, seen] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || box->objectName() != QStringLiteral("ReaderWaitBox") || !box->isVisible()) return;
            timer->stop();
            timer->deleteLater();
            seen->shown = true;
            seen->reading = box->findChild<QLabel *>(QStringLiteral("Label_Reading"))->text();
            seen->cancel = box->findChild<QPushButton *>(QStringLiteral("Button_Cancel"))->text();
            // The seconds count on while the window's events are handled.
            QTest::qWait(1200);
            seen->seconds = box->findChild<QLabel *>(QStringLiteral("Label_Seconds"))->text();
            drive::activate(box);
            seen->escaped.start();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        timer->start();
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        QVERIFY(seen->shown);
        QCOMPARE(seen->reading, QStringLiteral("Читання моделі…"));
        QCOMPARE(seen->cancel, QStringLiteral("Скасувати"));
        QVERIFY2(seen->seconds.startsWith(QStringLiteral("Минуло ")) && !seen->seconds.startsWith("Минуло 0 "),
                 qPrintable(seen->seconds));
        QVERIFY(seen->escaped.elapsed() < 2000);
        ACTIVATE(&f());
        QCOMPARE(rec.messages, QStringList());
        STEP(compare(snapshot(f()), typed));
        QCOMPARE(files()->currentFile(), QString());
        const QStringList run = calculate();

        windows.open();
        ACTIVATE(&f());
        STEP(typeProblem());
        QCOMPARE(calculate(), run);
    }

    // A duplicate basis opens, as it can be typed; the run refuses it.
    void duplicateBasisOpensAndTheRunRefusesIt()
    {
        const QString file = path(QStringLiteral("duplicate.simplex"));
        QVERIFY(drive::writeFile(file, QByteArray(Example).replace("X4 0", "X3 0")));
        QVERIFY(drive::drop(&f(), file));
        QCOMPARE(rec.messages, QStringList());
        QCOMPARE(src()->cellText(0, 2), QStringLiteral("X3"));
        QCOMPARE(Problem.Basis[2], 3);
        calculate();
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        QCOMPARE(rec.messages.value(0), drive::q(texts::duplicateBasis("1", "2", "3")));
        QVERIFY(!Problem.InputLocked);
    }

    // A save that fails shows its box and leaves the old file as it was: a
    // folder that cannot be made, and a write cut short as by a full disk.
    void saveFailureKeepsTheOldFile()
    {
        const QString notAFolder = path(QStringLiteral("plain-file"));
        QVERIFY(drive::writeFile(notAFolder, "x"));
        QVERIFY(!files()->saveTo(notAFolder + QStringLiteral("/problem.simplex")));
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY2(rec.messages[0].contains(QStringLiteral("не збережено:\rу цій папці не вдається створити файл")),
                 qPrintable(rec.messages[0]));

        QDir full(path(QStringLiteral("full-disk")));
        QVERIFY(full.mkpath(QStringLiteral(".")));
        const QString file = full.filePath(QStringLiteral("old.simplex"));
        QVERIFY(drive::writeFile(file, Example));
        drive::arrowTo(f().SpinEdit_n, 44); // a file far longer than the limit below
        QCOMPARE(Problem.VariableCount, 44);
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 100;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved2 = files()->saveTo(file);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY2(!saved2, qPrintable(QString::number(drive::readFile(file).size())));
        QCOMPARE(rec.messages.size(), 2);
        QVERIFY2(rec.messages[1].contains(QStringLiteral("помилка запису")), qPrintable(rec.messages[1]));
        QVERIFY(rec.messages[1].endsWith(QStringLiteral("\rФайл на диску не змінено.")));
        QCOMPARE(drive::readFile(file), Example);
        QCOMPARE(full.entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.simplex")});
    }

    // While a run has the input locked Open is refused, by the menu, the
    // shortcut and a drop alike; Save works, and writes the user's basis
    // even in the middle of the search, which has changed it meanwhile.
    void lockedInputRefusesOpenButSaves()
    {
        const QString file = path(QStringLiteral("locked.simplex"));
        QVERIFY(drive::writeFile(file, Example));
        QVERIFY(drive::drop(&f(), file));
        const QString other = path(QStringLiteral("other.simplex"));
        QVERIFY(drive::writeFile(other, QByteArray(Example).replace("goal min", "goal max")));

        // Ctrl+S pressed during the search, after its first pivot.
        QList<int> basisAtSave;
        f().onPass = [&] {
            if (f().passes != 2) return;
            basisAtSave = {Problem.Basis[1], Problem.Basis[2]};
            drive::key(Qt::Key_S, Qt::ControlModifier);
        };
        QStringList run = calculate();
        f().onPass = nullptr;
        QVERIFY2(basisAtSave.size() == 2, "the search ended before its second pass");
        QVERIFY(basisAtSave != (QList<int>{3, 4}));
        QVERIFY2(drive::readFile(file).contains("X3 1 1 1 0 5\nX4 0 1 0 1 3\n"), drive::readFile(file).constData());
        QCOMPARE(run.last(), drive::boxA());

        // After the run, before New.
        CHECK_STATE(f(), support::Phase::AfterRun);
        QMenu *menu = f().sourceGridMenu();
        QCOMPARE(drive::contextMenu(src(), 1, 1), menu);
        QVERIFY(!files()->openAction->isEnabled());
        QVERIFY(files()->saveAction->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
        ACTIVATE(&f());
        const Snapshot locked = snapshot(f());
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(drive::settle());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!drive::drop(&f(), other));
        QVERIFY(drive::settle());
        STEP(compare(snapshot(f()), locked));

        QFile::remove(file);
        drive::key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(drive::readFile(file), Example);

        // New unlocks it again, for the keys and the menu.
        drive::alt(u'Н');
        auto dialog = drive::answerFileDialog(other);
        drive::key(Qt::Key_O, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        QCOMPARE(dialog->folder, dir.path());
        ACTIVATE(&f());
        QVERIFY(f().RadioButton_Max->isChecked());
        QCOMPARE(files()->currentFile(), other);
        QCOMPARE(drive::contextMenu(src(), 1, 1), menu);
        QVERIFY(files()->openAction->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
    }

    // The commands on the source grid's menu, by mouse and by keys: the LP
    // export through its dialog.
    void menuCommands()
    {
        TYPE_PROBLEM(f(), problems::MinimumExample);
        QMenu *menu = drive::contextMenu(src(), 2, 2);
        QCOMPARE(menu, f().sourceGridMenu());
        QStringList texts;
        for (QAction *a : menu->actions())
            if (!a->isSeparator()) texts << a->text() + QLatin1Char('|') + a->shortcut().toString();
        // The file commands first, then the copy and paste commands, then
        // the artificial basis and its methods, then the problem editor, the graph and the help.
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("Ві&дкрити...|Ctrl+O"), QStringLiteral("&Зберегти|Ctrl+S"),
                              QStringLiteral("Зберегти &як...|Ctrl+Shift+S"),
                              QStringLiteral("&Експорт у формат LP...|Ctrl+L"), QStringLiteral("&Копіювати\tCtrl+C|"),
                              QStringLiteral("Копіювати в&се|"), QStringLiteral("&Вставити\tCtrl+Shift+V|"),
                              QStringLiteral("&Штучний базис|F7"), QStringLiteral("Дв&оетапний метод|"),
                              QStringLiteral("&М-метод|"), QStringLiteral("Зада&ча...|Ctrl+M"),
                              QStringLiteral("&Графік|Ctrl+G"), QStringLiteral("Довідк&а|F1")}));
        const QString lp = path(QStringLiteral("by-mouse.lp"));
        auto dialog = drive::answerFileDialog(lp);
        CHOOSE(menu, "Action_ExportLp");
        QVERIFY(dialog->shown);
        QCOMPARE(dialog->folder, dir.path());
        ACTIVATE(&f());
        QVERIFY(drive::readFile(lp).contains("Minimize\n L: - 1 X1 - 2 X2 + 0 X3 + 0 X4 + 0 one\n"));

        // Save As by its keys.
        const QString saved = path(QStringLiteral("by-keys.simplex"));
        drive::clickCell(src(), 2, 2);
        dialog = drive::answerFileDialog(saved);
        drive::key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(dialog->shown);
        QCOMPARE(dialog->folder, dir.path());
        ACTIVATE(&f());
        QCOMPARE(drive::readFile(saved), Example);
    }

    // The window's shortcuts take nothing from typing: with a cell being
    // edited, Ctrl+S saves what the cell shows and the editing goes on;
    // the typed characters, Enter and the access keys work as before.
    void shortcutsLeaveTypingAlone()
    {
        const QString file = path(QStringLiteral("typing.simplex"));
        QVERIFY(drive::writeFile(file, Example));
        QVERIFY(drive::drop(&f(), file));
        drive::typeCell(src(), 5, 1, QStringLiteral("12"));
        QVERIFY(src()->isEditorOpen());
        drive::key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(drive::readFile(file).contains("X3 1 1 1 0 12\n"));
        QVERIFY(src()->isEditorOpen());
        drive::type(QStringLiteral("3,5"));
        drive::key(Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier); // no command: swallowed as before
        QCOMPARE(src()->cellText(5, 1), QStringLiteral("123,5"));
        QCOMPARE(src()->inplaceEditor()->text(), QStringLiteral("123,5"));
        // Enter commits the cell and calculates.
        drive::key(Qt::Key_Return);
        QCOMPARE(Problem.SrcTable(1, 5), 123.5L);
        QVERIFY(Problem.InputLocked);
        QCOMPARE(rec.messages.size(), 1);
        drive::alt(u'Н');
        QVERIFY(!Problem.InputLocked);
    }
};

QTEST_MAIN(TestWindowFiles)
#include "test_window_files.moc"
