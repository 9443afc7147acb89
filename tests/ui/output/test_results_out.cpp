// The ways out of the window and the one way in, under real keys, clicks and
// the real clipboard: copying a range and a whole grid, pasting into the
// source grid, exporting the report in each format and the print dialog.
#include <QtTest>

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <memory>

#include "support/FileDialogs.h"
#include "support/WindowTest.h"
#include "ui/SourceGridMenu.h"

using drive::Problem;

namespace {

// The grid's texts in columns left..right of rows top..bottom, cells joined
// by '\t' and rows by '\n': what a copy of that range must give.
QString gridText(ui::StringGrid *grid, int left, int top, int right, int bottom)
{
    QStringList rows;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells << grid->cellText(c, r);
        rows << cells.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n'));
}

QString wholeGridText(ui::StringGrid *grid) { return gridText(grid, 0, 0, grid->colCount() - 1, grid->rowCount() - 1); }

// Every table of an HTML document, each as rows of cells joined by '\t'.
QStringList htmlTables(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QStringList tables;
    for (QTextFrame *frame : doc.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table) continue;
        QStringList rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                QTextCursor cursor = table->cellAt(r, c).firstCursorPosition();
                cursor.setPosition(table->cellAt(r, c).lastCursorPosition().position(), QTextCursor::KeepAnchor);
                // The report keeps cells on one line: its blanks come back as no-break spaces.
                cells << cursor.selectedText().replace(QChar::Nbsp, QLatin1Char(' '));
            }
            rows << cells.join(QLatin1Char('\t'));
        }
        tables << rows.join(QLatin1Char('\n'));
    }
    return tables;
}

} // namespace

class TestResultsOut : public support::WindowTest {
    Q_OBJECT

    QTemporaryDir dir;

    void runMinimumExample()
    {
        TYPE_PROBLEM(f(), problems::MinimumExample);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        rec.clear();
        ACTIVATE(&f());
    }

    void ctrlShiftV() { drive::key(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier); }

    // Ctrl+E, then the file name typed into the export dialog (after the
    // type chosen with Down presses on its type box), and Enter.
    void exportByKeys(const QString &name, int typeDowns = 0)
    {
        auto dialog = drive::answerFileDialog(name, typeDowns);
        drive::key(Qt::Key_E, Qt::ControlModifier);
        QVERIFY(dialog->shown);
        ACTIVATE(&f());
    }

private slots:
    void initTestCase()
    {
        WindowTest::initTestCase();
        QVERIFY(dir.isValid());
    }

    void init()
    {
        WindowTest::init();
        QGuiApplication::clipboard()->clear();
    }

    // ---- copy ----

    // Ctrl+C in either grid copies its selected range as shown (stretched by
    // Shift+arrows, or by a drag); the menu's «Копіювати все» the whole grid
    // with its titles, as text and as an HTML table.
    void copy_data()
    {
        QTest::addColumn<bool>("results");
        QTest::addColumn<QString>("range");
        // clang-format off
        QTest::newRow("source grid, Shift+arrows") << false << "1\t1\n1\t0";
        QTest::newRow("results grid, a drag") << true << "1\t0\t1\t-1\t2\n0\t1\t0\t1\t3\n0\t0\t-1\t-1\t-8";
        // clang-format on
    }
    void copy()
    {
        QFETCH(bool, results);
        QFETCH(QString, range);
        STEP(runMinimumExample());
        ui::StringGrid *grid = results ? res() : src();
        if (results) {
            QWidget *vp = res()->viewport();
            QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, res()->cellRect(1, 7).center());
            QTest::mouseMove(vp, res()->cellRect(3, 8).center());
            QTest::mouseMove(vp, res()->cellRect(5, 9).center());
            QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, res()->cellRect(5, 9).center());
        } else {
            drive::clickCell(src(), 2, 1);
            drive::key(Qt::Key_Right, Qt::ShiftModifier);
            drive::key(Qt::Key_Down, Qt::ShiftModifier);
        }
        drive::key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), range);
        const QRect r = grid->selectedRange();
        QCOMPARE(htmlTables(QGuiApplication::clipboard()->mimeData()->html()),
                 QStringList{gridText(grid, r.left(), r.top(), r.right(), r.bottom())});

        CHOOSE_ON_CELL(grid, 1, 1, results ? "Results_CopyAll" : "SrcData_CopyAll");
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(mime->text(), wholeGridText(grid));
        QCOMPARE(htmlTables(mime->html()), QStringList{wholeGridText(grid)});
        if (results) QVERIFY(mime->text().contains(QStringLiteral("\nX1\t1\t0\t1\t-1\t2\n")));
        QCOMPARE(rec.messages, QStringList());
    }

    // With a cell editor open, Ctrl+C copies the editor's selected text and
    // leaves the cell as typed; without a selection it copies nothing.
    void copyInOpenEditor()
    {
        drive::typeCell(src(), 2, 1, QStringLiteral("12,5"));
        QVERIFY(src()->isEditorOpen());
        drive::key(Qt::Key_Left, Qt::ShiftModifier);
        drive::key(Qt::Key_Left, Qt::ShiftModifier);
        drive::key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral(",5"));
        QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
        drive::key(Qt::Key_End);
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        drive::key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));
        QVERIFY(src()->isEditorOpen());
        QCOMPARE(drive::text(src(), 2, 1), QStringLiteral("12,5"));
    }

    // ---- paste ----

    // A whole source grid copied from one window and pasted into a fresh one
    // from the label column gives the same table, the same committed values
    // and basis, and the same solution. The text alone (no HTML) as well.
    void pasteWholeGridIntoFreshWindow_data()
    {
        QTest::addColumn<bool>("textOnly");
        // clang-format off
        QTest::newRow("text and HTML") << false;
        QTest::newRow("text alone") << true;
        // clang-format on
    }
    void pasteWholeGridIntoFreshWindow()
    {
        QFETCH(bool, textOnly);
        TYPE_PROBLEM(f(), problems::MinimumExample);
        drive::typeCell(src(), 3, 2, QStringLiteral("0,25")); // a fraction travels too
        drive::clickCell(src(), 1, 1);
        const QString typed = wholeGridText(src());
        const state::Extended x23 = Problem.SrcTable(2, 3);
        CHOOSE_ON_CELL(src(), 2, 2, "SrcData_CopyAll");
        if (textOnly) QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text());

        windows.open();
        ACTIVATE(&f());
        QVERIFY(typed != wholeGridText(src()));
        drive::clickCell(src(), 0, 1);
        ctrlShiftV();
        QCOMPARE(rec.messages, QStringList()); // every cell taken: no box
        QCOMPARE(wholeGridText(src()), typed);
        QCOMPARE(Problem.SrcTable(2, 3), x23);
        QCOMPARE(Problem.Basis[1], 3);
        QCOMPARE(Problem.Basis[2], 4);

        rec.clear();
        drive::typeCell(src(), 3, 2, QStringLiteral("0"));
        drive::clickCell(src(), 1, 1);
        drive::click(f().BitBtn_Count);
        QCOMPARE(rec.messages, QStringList{drive::boxA()});
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
    }

    // Bad cells keep their committed values, cells beyond the table are cut
    // off, and the box lists both; by Ctrl+Shift+V and by the menu alike.
    void pasteBadAndCutOff_data()
    {
        QTest::addColumn<bool>("byMenu");
        // clang-format off
        QTest::newRow("Ctrl+Shift+V") << false;
        QTest::newRow("menu") << true;
        // clang-format on
    }
    void pasteBadAndCutOff()
    {
        QFETCH(bool, byMenu);
        drive::typeCell(src(), 4, 2, QStringLiteral("6"));
        drive::clickCell(src(), 3, 2);
        QGuiApplication::clipboard()->setText(QStringLiteral("1.5\t2 3\t-4\t9\n7;8\tтри\t5E2\n10\t11\t12"));
        if (byMenu) {
            CHOOSE_ON_CELL(src(), 3, 2, "SrcData_Paste");
        } else {
            ctrlShiftV();
        }
        QCOMPARE(rec.messages,
                 QStringList{QStringLiteral("Вставлено клітинок: 3.\r"
                                            "Не прийнято (лишилося попереднє значення): 3:\r"
                                            "    X4 у рядку 2: «2 3»\r    X3 у рядку L(x): «7;8»\r"
                                            "    X4 у рядку L(x): «три»\r"
                                            "За межами таблиці (не вставлено): 4:\r    «9», «10», «11», «12»")});
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Warning);
        QCOMPARE(gridText(src(), 0, 1, 5, 3),
                 QStringLiteral("X1\t0\t0\t0\t0\t0\nX2\t0\t0\t1,5\t6\t-4\nL(x)\t0\t0\t0\t0\t5E2"));
        QCOMPARE(Problem.SrcTable(2, 3), 1.5L);
        QCOMPARE(Problem.SrcTable(2, 4), 6.0L);
        QCOMPARE(Problem.SrcTable(3, 5), 500.0L);
    }

    // Ctrl+V stays as the key filter leaves it: nothing happens.
    void ctrlVDoesNothing()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        drive::typeCell(src(), 1, 1, QStringLiteral("3"));
        drive::key(Qt::Key_V, Qt::ControlModifier);
        drive::clickCell(src(), 2, 1);
        drive::key(Qt::Key_V, Qt::ControlModifier);
        drive::clickCell(src(), 1, 1);
        QCOMPARE(drive::text(src(), 1, 1), QStringLiteral("3"));
        QCOMPARE(drive::text(src(), 2, 1), QStringLiteral("0"));
        QCOMPARE(Problem.SrcTable(1, 1), 3.0L);
        QCOMPARE(rec.messages, QStringList());
    }

    // While the input is locked a paste is refused with a box, the menu's
    // item is greyed, and nothing changes; after New it works again.
    void pasteRefusedWhileLocked()
    {
        STEP(runMinimumExample());
        QGuiApplication::clipboard()->setText(QStringLiteral("9\t9"));
        const QString before = wholeGridText(src());
        drive::clickCell(src(), 1, 1);
        ctrlShiftV();
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages.front().startsWith(QStringLiteral("Вставлення неможливе")));
        QMenu *menu = drive::contextMenu(src(), 1, 1);
        QCOMPARE(menu, f().sourceGridMenu());
        QAction *paste = drive::menuItem(menu, "SrcData_Paste");
        QVERIFY(paste && !paste->isEnabled());
        QTest::keyClick(menu, Qt::Key_Escape);
        ACTIVATE(&f());
        QCOMPARE(wholeGridText(src()), before);

        rec.clear();
        drive::click(f().BitBtn_New);
        CHECK_STATE(f(), support::Phase::AfterNew);
        drive::clickCell(src(), 1, 1);
        ctrlShiftV();
        QCOMPARE(rec.messages, QStringList());
        QCOMPARE(Problem.SrcTable(1, 2), 9.0L);
    }

    // ---- the report ----

    // The exported report holds the problem, every block of the log as the
    // grid shows it and the text of the last outcome box; HTML and CSV read
    // back to the same cells, the PDF's text holds the numbers, the LaTeX
    // has a tabular row for each row of the grids.
    void exportReport_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("typeDowns");
        QTest::addColumn<QString>("file");
        // clang-format off
        QTest::newRow("HTML") << "zvit.html" << 0 << "zvit.html";
        QTest::newRow("CSV by its type, no extension typed") << "zvit" << 2 << "zvit.csv";
        QTest::newRow("LaTeX") << "zvit.tex" << 0 << "zvit.tex";
        QTest::newRow("PDF") << "zvit.pdf" << 0 << "zvit.pdf";
        // clang-format on
    }
    void exportReport()
    {
        QFETCH(QString, typed);
        QFETCH(int, typeDowns);
        QFETCH(QString, file);
        QFile::remove(dir.filePath(file));
        STEP(runMinimumExample());
        drive::clickCell(res(), 1, 1);
        STEP(exportByKeys(dir.filePath(typed), typeDowns));
        QCOMPARE(rec.messages, QStringList());
        const QByteArray bytes = drive::readFile(dir.filePath(file));
        QVERIFY2(!bytes.isEmpty(), qPrintable(file));

        const QString source = gridText(src(), 0, 0, 5, 3);
        const QString step0 = gridText(res(), 0, 0, 5, 0) + QLatin1Char('\n') + gridText(res(), 0, 2, 5, 4);
        const QString step2 = gridText(res(), 0, 0, 5, 0) + QLatin1Char('\n') + gridText(res(), 0, 7, 5, 9);
        // The outcome box's two lines.
        const QStringList outcome = drive::boxA().split(QLatin1Char('\r'));

        if (file.endsWith(QLatin1String(".html"))) {
            const QString html = QString::fromUtf8(bytes);
            const QStringList tables = htmlTables(html);
            QCOMPARE(tables.mid(1), (QStringList{source, step0, step2}));
            QVERIFY(tables.value(0).contains(QStringLiteral("Шукати\tмінімум")));
            QVERIFY(tables.value(0).contains(QStringLiteral("Базис\tX3, X4")));
            QVERIFY(html.contains(QStringLiteral("<h3>Крок 2:</h3>")));
            QVERIFY(html.contains(outcome.join(QStringLiteral("<br>"))));
        } else if (file.endsWith(QLatin1String(".csv"))) {
            QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
            const QString csv = QString::fromUtf8(bytes.mid(3)).replace(QLatin1Char(';'), QLatin1Char('\t'));
            const QStringList lines = csv.split(QStringLiteral("\r\n"));
            QVERIFY(csv.contains(QStringLiteral("Кількість рівнянь m\t2\r\nКількість змінних n\t4\r\n")));
            QVERIFY(csv.contains(QStringLiteral("Вихідна симплекс-таблиця\r\n")
                                 + QString(source).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
            QVERIFY(csv.contains(QStringLiteral("Крок 0:\r\n")
                                 + QString(step0).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
            QVERIFY(csv.contains(QStringLiteral("Крок 2:\r\n")
                                 + QString(step2).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
            QVERIFY(lines.contains(outcome.value(0)));
            QVERIFY(lines.contains(outcome.value(1)));
        } else if (file.endsWith(QLatin1String(".tex"))) {
            const QString tex = QString::fromUtf8(bytes);
            QCOMPARE(tex.count(QLatin1String("\\begin{tabular}")), tex.count(QLatin1String("\\end{tabular}")));
            QCOMPARE(tex.count(QLatin1String("\\begin{tabular}{|lrrrrr|}")), 3);
            QVERIFY(tex.contains(QStringLiteral("\\subsection*{Крок 2:}\n\\begin{tabular}{|lrrrrr|}\n\\hline\n"
                                                " & X1 & X2 & X3 & X4 & b \\\\\n\\hline\nX1 & 1 & 0 & 1 & -1 & 2 \\\\\n"
                                                "X2 & 0 & 1 & 0 & 1 & 3 \\\\\nL(x) & 0 & 0 & -1 & -1 & -8 \\\\\n"
                                                "\\hline\n\\end{tabular}\n")));
            QVERIFY(tex.contains(outcome.join(QStringLiteral("\\\\\n"))));
            QVERIFY(tex.trimmed().endsWith(QLatin1String("\\end{document}")));
        } else {
            QVERIFY(bytes.startsWith("%PDF-"));
            QProcess pdftotext;
            pdftotext.start(QStringLiteral("pdftotext"),
                            {QStringLiteral("-layout"), dir.filePath(file), QStringLiteral("-")});
            QVERIFY2(pdftotext.waitForFinished(30000), "pdftotext (Debian poppler-utils) did not run");
            const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
            auto spaced = [](const QString &row) {
                return QRegularExpression(row.split(QLatin1Char('|')).join(QStringLiteral("\\s+")));
            };
            QVERIFY2(text.contains(QStringLiteral("Вихідна симплекс-таблиця")), qPrintable(text));
            QVERIFY2(text.contains(spaced(QStringLiteral("X1|1|0|1|-1|2"))), qPrintable(text));
            QVERIFY2(text.contains(spaced(QStringLiteral("L\\(x\\)|0|0|-1|-1|-8"))), qPrintable(text));
            QVERIFY(text.contains(spaced(QStringLiteral("X4|0|1|0|1|3"))));
            QVERIFY(text.contains(spaced(QStringLiteral("Крок|2:"))));
            QVERIFY(text.contains(outcome.value(1)));
        }
    }

    // After «Новий розрахунок» the report has no blocks of the run before:
    // the emptied grid is read as the log it shows, which is empty too.
    void exportAfterNewHasNoSteps()
    {
        STEP(runMinimumExample());
        drive::click(f().BitBtn_New);
        STEP(exportByKeys(dir.filePath(QStringLiteral("after-new.html"))));
        QCOMPARE(rec.messages, QStringList());
        const QString html = QString::fromUtf8(drive::readFile(dir.filePath(QStringLiteral("after-new.html"))));
        QVERIFY(!html.contains(QStringLiteral("Крок")));
        QCOMPARE(htmlTables(html).size(), 2); // the facts and the source table
        QVERIFY(html.contains(QStringLiteral("Розрахунку ще не було.")));
    }

    // A file that cannot be written: an error box names it, nothing is lost.
    void exportFailureIsReported()
    {
        STEP(runMinimumExample());
        STEP(exportByKeys(QStringLiteral("/proc/zvit.html")));
        QCOMPARE(rec.messages.size(), 1);
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Error);
        QVERIFY(rec.messages.front().startsWith(QStringLiteral("Не вдалося записати звіт у файл\r/proc/zvit.html\r")));
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
    }

    // The results grid's menu: its report items open the export and the
    // print dialogs, and Ctrl+P does too; cancelled, they write nothing.
    void reportDialogsFromMenuAndKeys()
    {
        STEP(runMinimumExample());
        QStringList opened;
        drive::whenModal<QFileDialog>([&](QFileDialog *d) {
            opened << d->objectName();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        CHOOSE_ON_CELL(res(), 1, 1, "Results_Export");
        ACTIVATE(&f());
        drive::whenModal<QPrintDialog>([&](QPrintDialog *d) {
            opened << d->objectName();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        CHOOSE_ON_CELL(res(), 1, 1, "Results_Print");
        ACTIVATE(&f());
        drive::whenModal<QPrintDialog>([&](QPrintDialog *d) {
            opened << d->objectName();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        drive::clickCell(src(), 1, 1);
        drive::key(Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(opened, (QStringList{"ExportDialog", "PrintDialog", "PrintDialog"}));
        QCOMPARE(rec.messages, QStringList());
        QCOMPARE(drive::gridRows(res()), drive::minimumExampleLog());
    }
};

QTEST_MAIN(TestResultsOut)
#include "test_results_out.moc"
