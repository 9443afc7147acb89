// The main window, headless: its start state and layout, the table
// dimensions through the real spin edits, the handlers of the run controls,
// and what it offers the solve run. Runs, keys and closing under real events
// are the window tests' (test_window_*).
#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSplitter>
#include <memory>

#include "support/WindowTest.h"
#include "ui/AppInfo.h"
#include "ui/controls/Splitter.h"

using state::Problem;
using ui::TFormMain;

namespace {

// The grid takes the column first and the row second, while Problem.SrcTable takes the row first.
// Keep the two orders apart: grid cell (2,1) and SrcTable(1,2) are the same entry.
std::string cellOf(ui::StringGrid *g, int col, int row) { return g->cell(col, row); }

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data only supplies rows for the slot
// of the same name without that ending. The two helpers above the slots are plain member functions
// and so are not run as tests. The tests drive the window through its real widgets and then look
// at both the widgets and the global Problem, because the two have to agree.
class TestFormMain : public support::WindowTest {
    Q_OBJECT

    // Windows to the state the controls take during a search, then after it.
    void simulateRunEnd()
    {
        // The flag is set by hand because no search runs here. Locking and then unlocking takes
        // the controls through both transitions, so the window ends in the state that follows a
        // search and not in its start state.
        Problem.InputLocked = true;
        f().lockControls();
        f().unlockControls();
    }

    // What a check of the table-size script reads: see tableSize_data.
    QString read(const QString &what)
    {
        // Both patterns are anchored at each end, so T(3,5) cannot be taken for a grid cell. They
        // are static to be compiled once, as read runs for each check in a script.
        static const QRegularExpression cell(QStringLiteral("^(res)?\\((\\d+),(\\d+)\\)$")),
            committed(QStringLiteral("^T\\((\\d+),(\\d+)\\)$"));
        // m and n come from Problem, while mtext and ntext come from the edit fields. The two can
        // differ: after the text "abc" m is 1, but the field still shows abc.
        if (what == QLatin1String("m")) return QString::number(Problem.EquationCount);
        if (what == QLatin1String("n")) return QString::number(Problem.VariableCount);
        if (what == QLatin1String("mtext")) return f().SpinEdit_m->text();
        if (what == QLatin1String("ntext")) return f().SpinEdit_n->text();
        if (what == QLatin1String("rows")) return QString::number(src()->rowCount());
        if (what == QLatin1String("cols")) return QString::number(src()->colCount());
        if (what == QLatin1String("rescols")) return QString::number(res()->colCount());
        // An empty first capture means the source grid, a captured "res" the results grid. The
        // numbers are column, then row: "(1,3)" reads column 1 of row 3.
        if (const auto x = cell.match(what); x.hasMatch())
            return (x.captured(1).isEmpty() ? src() : res())->cellText(x.captured(2).toInt(), x.captured(3).toInt());
        // Here the numbers are row, then column, as SrcTable takes them. The number is turned into
        // text because the script compares everything as text.
        if (const auto x = committed.match(what); x.hasMatch())
            return drive::q(state::numberToText(Problem.SrcTable(x.captured(1).toInt(), x.captured(2).toInt())));
        // A misspelt name yields a text that no row of the script expects, so the check fails and
        // the message shows the cause.
        return QStringLiteral("<nothing of that name>");
    }

private slots:
    void startState()
    {
        auto *src = f().StGrid_SrcData;
        auto *res = f().StGrid_Results;
        // The sizes follow from 2 equations and 4 variables. The source grid has a header row, the
        // equations and the L(x) row, 2 + 2 = 4 rows, and a label column, the variables and b, 4 +
        // 2 = 6 columns. The results grid shares the columns but starts with its header and one
        // empty row.
        QCOMPARE(src->rowCount(), 4);
        QCOMPARE(src->colCount(), 6);
        QCOMPARE(res->colCount(), 6);
        QCOMPARE(res->rowCount(), 2);
        QCOMPARE(src->colWidth(0), 100);
        QCOMPARE(res->colWidth(0), 100);
        QCOMPARE(src->colWidth(1), 64);
        QCOMPARE(res->colWidth(5), 64);
        // Index 0 is a filler so that the index equals the grid row; row 0 is the header, and its
        // texts are checked in the next loop.
        const char *labels[] = {"", "X1", "X2", "L(x)"};
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(cellOf(src, 0, r), std::string(labels[r]));
        const char *headers[] = {"", "X1", "X2", "X3", "X4", "b"};
        for (int c = 0; c <= 5; ++c) {
            QCOMPARE(cellOf(src, c, 0), std::string(headers[c]));
            QCOMPARE(cellOf(res, c, 0), std::string(headers[c]));
            QCOMPARE(cellOf(res, c, 1), std::string());
        }
        // Counting gives one comparison for the whole value area: the 2 equation rows and the L(x)
        // row times 4 variables and b make 3 * 5 = 15 cells. A cell that is blank instead of "0"
        // lowers the count.
        int zeros = 0;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 5; ++c)
                zeros += cellOf(src, c, r) == "0";
        QCOMPARE(zeros, 15);
        QCOMPARE(Problem.EquationCount, 2);
        QCOMPARE(Problem.VariableCount, 4);
        QCOMPARE(Problem.Basis[1], 1);
        QCOMPARE(Problem.Basis[2], 2);
        // -1 in both fields means that no cell of the source grid waits to be committed.
        QCOMPARE(Problem.LastRow, -1);
        QCOMPARE(Problem.LastCol, -1);
        QCOMPARE(Problem.ResultRow, 0);
        QVERIFY(!Problem.Paused);
        QVERIFY(!Problem.StopRequested);
        CHECK_STATE(f(), support::Phase::Start, true);
        QVERIFY(f().RadioButton_Min->isChecked());
        QVERIFY(!f().RadioButton_Max->isChecked());
        QVERIFY(f().minimumChosen());
        QVERIFY(!f().terminated());
    }

    void windowAndTexts()
    {
        QCOMPARE(f().objectName(), QStringLiteral("FormMain"));
        QCOMPARE(f().windowTitle(), ui::appinfo::mainCaption());
        QCOMPARE(f().windowTitle(), QStringLiteral("Розв'язок виробничої задачі за допомогою лінійного програмування"));
        QCOMPARE(f().size(), QSize(640, 480));
        QCOMPARE(f().minimumSize(), QSize(640, 460));
        QCOMPARE(f().GroupBox1->title(), QStringLiteral(" Вихідна симплекс-таблиця "));
        QCOMPARE(f().GroupBox2->title(), QStringLiteral(" Результати пошуку "));
        QCOMPARE(f().Label1->text(), QStringLiteral("Кількість рівнянь: "));
        QCOMPARE(f().Label2->text(), QStringLiteral("Кількість змінних: "));
        QCOMPARE(f().Label3->text(), QStringLiteral("Шукати: "));
        QCOMPARE(f().RadioButton_Min->text(), QStringLiteral("Мінімум"));
        QCOMPARE(f().RadioButton_Max->text(), QStringLiteral("Максимум"));
        QCOMPARE(f().SpinEdit_m->minValue(), 1);
        QCOMPARE(f().SpinEdit_m->maxValue(), 100);
        QCOMPARE(f().SpinEdit_m->value(), 2);
        QCOMPARE(f().SpinEdit_n->minValue(), 2);
        QCOMPARE(f().SpinEdit_n->maxValue(), 101);
        QCOMPARE(f().SpinEdit_n->value(), 4);
        // The menu holds the teaching commands and the fractions view, the
        // options off, then the copy and report commands, then the
        // artificial basis, off, with its default method checked, then the
        // analysis of an optimum.
        QStringList items;
        // Separators have no text to compare, so they are skipped. The isChecked comparison covers
        // every remaining action: the one named Action_TwoPhase must be checked and all the others
        // must not, so a new option that starts checked fails here. The order of the texts matters
        // too, as the list is compared whole.
        for (QAction *a : f().PopupMenu1->actions()) {
            if (a->isSeparator()) continue;
            items << a->text();
            QCOMPARE(a->isChecked(), a->objectName() == QStringLiteral("Action_TwoPhase"));
        }
        QCOMPARE(items,
                 (QStringList{QStringLiteral("&Усі кроки"), QStringLiteral("&Покроково"), QStringLiteral("К&рок"),
                              QStringLiteral("&Ведучий елемент обираю я"), QStringLiteral("П&ідказка"),
                              QStringLiteral("Крок &назад"), QStringLiteral("&Звичайні дроби"), "&Копіювати\tCtrl+C",
                              "Копіювати в&се", "&Експорт звіту...\tCtrl+E", "&Друк...\tCtrl+P", "&Штучний базис",
                              "Дв&оетапний метод", "&М-метод", "&Аналіз розв'язку", "&Графік"}));
        QCOMPARE(f().popupMenu(), nullptr);

        // Every component carries its layout name.
        const char *names[] = {"Panel1",         "Panel2",           "Panel3",          "Panel4",     "Panel5",
                               "Panel6",         "Panel_TargetType", "GroupBox1",       "GroupBox2",  "Label1",
                               "Label2",         "Label3",           "SpinEdit_m",      "SpinEdit_n", "StGrid_SrcData",
                               "StGrid_Results", "RadioButton_Min",  "RadioButton_Max", "Splitter1",  "PopupMenu1",
                               "BitBtn_Count",   "BitBtn_Pause",     "BitBtn_Stop",     "BitBtn_New", "BitBtn_About",
                               "BitBtn_Exit"};
        // Passing the name as the message makes a failure say which component was not found.
        for (const char *name : names)
            QVERIFY2(f().findChild<QObject *>(QLatin1String(name)), name);

        // Blue labels, purple radio buttons, maroon group captions, bold where the layout has it.
        QCOMPARE(f().Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(f().Label1->font().bold());
        QCOMPARE(f().RadioButton_Max->palette().color(QPalette::WindowText), QColor(0x80, 0, 0x80));
        QCOMPARE(f().GroupBox2->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));
        QVERIFY(f().GroupBox1->font().bold());
        // Qt hands fonts and palettes down from a parent widget to its children. The grid sits in
        // a group box with a bold caption, so its plain font and default text colour have to be
        // kept apart from those of the box.
        QVERIFY(!f().StGrid_SrcData->font().bold());
        QCOMPARE(f().StGrid_SrcData->palette().color(QPalette::Text), QPalette().color(QPalette::Text));
    }

    void commandButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("spacing");
        // clang-format off
        QTest::newRow("Count") << "BitBtn_Count" << "&Розрахувати" << 8 << 121 << 10;
        QTest::newRow("Pause") << "BitBtn_Pause" << "&Пауза" << 136 << 65 << 2;
        QTest::newRow("Stop") << "BitBtn_Stop" << "Стоп" << 208 << 65 << 2;
        QTest::newRow("New") << "BitBtn_New" << "&Новий розрахунок" << 280 << 129 << 4;
        QTest::newRow("About") << "BitBtn_About" << "&Про програму..." << 416 << 129 << 10;
        QTest::newRow("Exit") << "BitBtn_Exit" << "&Вихід" << 552 << 73 << 4;
        // clang-format on
    }
    void commandButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, left);
        QFETCH(int, width);
        QFETCH(int, spacing);
        auto *b = f().findChild<ui::BitmapButton *>(name);
        // The pointer has to be checked before use: findChild returns null when there is no button
        // of that name and type, and QVERIFY leaves the test at once.
        QVERIFY(b);
        QCOMPARE(b->parentWidget(), f().Panel2);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->geometry(), QRect(left, 4, width, 25));
        QCOMPARE(b->spacing(), spacing);
        // Exactly one of the rows expects true, so Count alone is the default button.
        QCOMPARE(b->isDefault(), name == QLatin1String("BitBtn_Count"));
    }

    void layoutGeometry()
    {
        // The window has to be shown and active first, since Qt settles the positions of widgets
        // in layouts only when the window is shown.
        ACTIVATE(&f());
        // The numbers add up from the window height of 480. The button panel takes 32 at the
        // bottom, which leaves 448 for Panel1. In it Panel3 takes 160 and the splitter handle 9,
        // so Panel4 starts at 169 and gets the remaining 279.
        QCOMPARE(f().Panel2->geometry(), QRect(0, 448, 640, 32));
        QCOMPARE(f().Panel1->geometry(), QRect(0, 0, 640, 448));
        QCOMPARE(f().Panel3->height(), 160);
        QCOMPARE(f().Panel3->y(), 0);
        QCOMPARE(f().Splitter1->handleWidth(), 9);
        QCOMPARE(f().Splitter1->orientation(), Qt::Vertical);
        QCOMPARE(f().Panel4->y(), 169);
        QCOMPARE(f().Panel4->height(), 448 - 169);
        QCOMPARE(f().Panel5->height(), 28);
        QCOMPARE(f().Panel6->height(), 4);
        QCOMPARE(f().SpinEdit_m->geometry(), QRect(144, 0, 49, 22));
        QCOMPARE(f().SpinEdit_n->geometry(), QRect(336, 0, 49, 22));
        QCOMPARE(f().Panel_TargetType->geometry(), QRect(392, 0, 232, 22));
        QCOMPARE(f().Label1->pos(), QPoint(7, 3));
        QCOMPARE(f().Label2->pos(), QPoint(201, 2));
        QCOMPARE(f().Label3->pos(), QPoint(4, 2));
        QCOMPARE(f().RadioButton_Min->geometry(), QRect(67, 2, 73, 17));
        QCOMPARE(f().RadioButton_Max->geometry(), QRect(142, 2, 88, 17));
        // The labels end before the controls to their right.
        QVERIFY(f().Label1->geometry().right() < 144);
        QVERIFY(f().Label2->geometry().right() < 336);
        QVERIFY(f().Label3->geometry().right() < 67);
        // The source grid fills the group box under Panel5, the results grid under Panel6.
        QVERIFY(f().StGrid_SrcData->y() >= f().Panel5->geometry().bottom());
        QVERIFY(f().StGrid_Results->y() >= f().Panel6->geometry().bottom());
        QVERIFY(f().StGrid_Results->height() > 150);
        // Centred on the screen.
        const QRect screen = f().screen()->availableGeometry();
        // One pixel is allowed for rounding, as an odd difference between screen and window size
        // cannot be halved exactly.
        QVERIFY(qAbs(f().frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(f().frameGeometry().center().y() - screen.center().y()) <= 1);
    }

    // ---- the table dimensions through the real controls ----

    void arrowsChangeTheDimensions()
    {
        ACTIVATE(&f());
        auto *src = f().StGrid_SrcData;
        // With 2 equations row 3 is the objective row. The values go straight into the table, not
        // through the grid, so the cells checked after the key press also show that the grid is
        // refilled from the table. Each value equals its column, which makes a moved one easy to
        // recognise.
        for (int c = 1; c <= 5; ++c)
            Problem.SrcTable(3, c) = c;
        f().SpinEdit_m->setFocus();
        QTest::keyClick(f().SpinEdit_m, Qt::Key_Up);
        // The new equation takes row 3 with zeros and the basis label X3, and the objective row
        // moves down to row 4 with its values.
        QCOMPARE(Problem.EquationCount, 3);
        QCOMPARE(src->rowCount(), 5);
        QCOMPARE(cellOf(src, 0, 3), std::string("X3"));
        QCOMPARE(cellOf(src, 0, 4), std::string("L(x)"));
        QCOMPARE(cellOf(src, 2, 4), std::string("2"));
        QCOMPARE(cellOf(src, 2, 3), std::string("0"));

        // m = 3, n = 4: raising m turns back to 3 and leaves everything in place.
        QTest::keyClick(f().SpinEdit_m, Qt::Key_Up);
        QCOMPARE(Problem.EquationCount, 3);
        QCOMPARE(f().SpinEdit_m->text(), QStringLiteral("3"));
        QCOMPARE(cellOf(src, 2, 4), std::string("2"));
        QCOMPARE(Problem.SrcTable(4, 2), state::Extended(2));

        // n = m + 1: lowering n turns back.
        f().SpinEdit_n->setFocus();
        QTest::keyClick(f().SpinEdit_n, Qt::Key_Down);
        QCOMPARE(Problem.VariableCount, 4);
        QCOMPARE(f().SpinEdit_n->text(), QStringLiteral("4"));

        QTest::keyClick(f().SpinEdit_n, Qt::Key_Up);
        QCOMPARE(Problem.VariableCount, 5);
        QCOMPARE(src->colCount(), 7);
        QCOMPARE(f().StGrid_Results->colCount(), 7);
        QCOMPARE(cellOf(src, 5, 0), std::string("X5"));
        QCOMPARE(cellOf(src, 6, 0), std::string("b"));
        QCOMPARE(cellOf(f().StGrid_Results, 5, 0), std::string("X5"));
        QCOMPARE(cellOf(f().StGrid_Results, 6, 0), std::string("b"));
        QCOMPARE(cellOf(src, 6, 4), std::string("5")); // b of the objective row moved with its column
        QCOMPARE(src->colWidth(0), 100);
        QCOMPARE(src->colWidth(6), 64);
        QCOMPARE(f().StGrid_Results->colWidth(0), 100);
        // A change of size leaves no cell pending; a remembered position could otherwise point at
        // a row or column that has moved.
        QCOMPARE(Problem.LastRow, -1);
        QCOMPARE(Problem.LastCol, -1);

        // Down again: the stored column 5 is back under b.
        QTest::keyClick(f().SpinEdit_n, Qt::Key_Down);
        QCOMPARE(cellOf(src, 5, 4), std::string("5"));
        QVERIFY(rec.beeps == 0);
    }

    // The table's size set through the spin edits' own functions, each row
    // a script of steps and checks: "m=3" (a value), "m:abc" (a text),
    // "m+" (one step up), "T(r,c)=v" (a committed value), and "what?text"
    // for what the window or the problem then holds: m, n, mtext, ntext,
    // rows, cols, rescols (the grids' sizes), (c,r) and res(c,r) (a cell
    // of either grid), T(r,c) (a committed value).
    void tableSize_data()
    {
        // Expected sizes are m + 2 rows and n + 2 columns. At full capacity the 7 starts in the
        // corner of the objective row and b, T(3,5) for m = 2 and n = 4, and must end in the
        // corner T(101,102). In the row about texts, m goes back to 2 before "n" is entered: with
        // m = 1 a count of 2 would be allowed and nothing corrected, while with m = 2 it becomes 3
        // and the field is rewritten.
        QTest::addColumn<QStringList>("script");
        QStringList stored{"m=3"};
        for (int c = 1; c <= 5; ++c)
            stored << QStringLiteral("T(3,%1)=%2").arg(c).arg(0.5 * c);
        stored << QStringList{"m=2",       "rows?4",  "m=3",       "(1,3)?0,5", "(2,3)?1",
                              "(3,3)?1,5", "(4,3)?2", "(5,3)?2,5", "(0,3)?X3"};
        // clang-format off
        QTest::newRow("a stored row comes back with its values") << stored;

        // n has to be raised first. With n still 4, m = 12 would break the rule that n is at least
        // m + 1.
        QStringList jump{"n=13", "m=12"};
        // One arg fills both places of %1, so every row holds its own number in column 1 and shows
        // later where it came from. Row 13 is the objective row, as m is 12.
        for (int r = 1; r <= 13; ++r)
            jump << QStringLiteral("T(%1,1)=%1").arg(r);
        // The text "12" shortened to "2"; one step up shows equation 4, not 3.
        jump << QStringList{"m:2", "m?2", "(1,3)?13", "rows?4", "m+", "(1,3)?4", "(1,4)?13"};
        // The expected cells are those of an objective row that trades places with the row it
        // moves to. Going from 12 to 2 trades rows 13 and 3, so row 3 shows 13; the step to 3
        // trades rows 3 and 4, so row 3 shows 4 and row 4 shows 13.
        QTest::newRow("m's text 12 shortened to 2") << jump;

        // "n" is read as 2 and corrected to m + 1.
        QTest::newRow("a text that is not a number") << QStringList{"m:abc", "m?1", "mtext?abc", "rows?3", "m=2", "n:n", "n?3", "ntext?3", "cols?5"};

        // The arrows stop at the bounds.
        QTest::newRow("full capacity") << QStringList{"T(3,5)=7", "n=101", "m=100", "rows?102", "cols?103", "rescols?103", "T(101,102)?7", "(102,101)?7", "(0,100)?X100", "(0,101)?L(x)", "(101,0)?X101", "(102,0)?b", "res(102,0)?b", "m+", "m?100", "n+", "n?101"};
        // clang-format on
    }
    void tableSize()
    {
        QFETCH(QStringList, script);
        // The patterns are tried in the order of the branches below. The one for checks matches
        // nearly anything with a question mark, so it comes last; a text step such as "m:a?" is
        // then still entered as text.
        static const QRegularExpression setValue(QStringLiteral("^([mn])=(\\d+)$")),
            setText(QStringLiteral("^([mn]):(.*)$")), stepUp(QStringLiteral("^([mn])\\+$")),
            commit(QStringLiteral("^T\\((\\d+),(\\d+)\\)=(.*)$")), check(QStringLiteral("^(.+)\\?(.*)$"));
        auto spin = [this](const QString &which) {
            return which == QLatin1String("m") ? f().SpinEdit_m : f().SpinEdit_n;
        };
        // The steps build on each other, so the order within a script counts. The first failed
        // check leaves the test, and the later steps of that row are not run.
        for (int i = 0; i < script.size(); ++i) {
            const QString &step = script[i];
            // Each condition assigns its match to x before testing it, so the chosen branch reads
            // the captures of its own pattern.
            QRegularExpressionMatch x;
            if ((x = setValue.match(step)).hasMatch())
                spin(x.captured(1))->setValue(x.captured(2).toInt());
            else if ((x = setText.match(step)).hasMatch())
                spin(x.captured(1))->setText(x.captured(2));
            else if ((x = stepUp.match(step)).hasMatch())
                spin(x.captured(1))->stepBy(1);
            else if ((x = commit.match(step)).hasMatch())
                Problem.SrcTable(x.captured(1).toInt(), x.captured(2).toInt()) = x.captured(3).toDouble();
            else if ((x = check.match(step)).hasMatch()) {
                const QString actual = read(x.captured(1));
                // The message lists the steps done before this one, then the failed check and the
                // value found, so the script can be replayed up to that point.
                QVERIFY2(actual == x.captured(2),
                         qPrintable(QStringLiteral("after %1: %2 is «%3»")
                                        .arg(script.mid(0, i).join(QLatin1Char(' ')), step, actual)));
            } else
                QFAIL(qPrintable(QStringLiteral("a step the script does not know: ") + step));
        }
    }

    // The source grid's events reach the cell-entry rules: a basis name typed
    // into a label cell is committed on leaving it; n lowered below it keeps
    // it; an attempt to raise m afterwards repairs it.
    void basisNameTypedThenRepairedByM()
    {
        ACTIVATE(&f());
        auto *src = f().StGrid_SrcData;
        // A click on a basis label opens it for editing. The typed text reaches Problem.Basis only
        // when the next click selects another cell, and that cell then becomes the pending one,
        // row 1 and column 1.
        QTest::mouseClick(src->viewport(), Qt::LeftButton, {}, src->cellRect(0, 2).center());
        QCOMPARE(src->row(), 2);
        QCOMPARE(src->col(), 0);
        QVERIFY(src->editing());
        drive::type(QStringLiteral("X4"));
        QTest::mouseClick(src->viewport(), Qt::LeftButton, {}, src->cellRect(1, 1).center());
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(cellOf(src, 0, 2), std::string("X4"));
        QCOMPARE(Problem.LastRow, 1);
        QCOMPARE(Problem.LastCol, 1);

        f().SpinEdit_n->setFocus(); // the grid loses the focus: no cell pending
        QCOMPARE(Problem.LastRow, -1);
        // Lowering n to 3 is allowed, as m + 1 is 3. It leaves the basis of row 2 at X4, a
        // variable the table no longer has.
        QTest::keyClick(f().SpinEdit_n, Qt::Key_Down);
        QCOMPARE(Problem.VariableCount, 3);
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(cellOf(src, 0, 2), std::string("X4"));
        f().SpinEdit_m->setFocus();
        // Raising m to 3 would need n = 4, so m returns to 2. The refused attempt still resets the
        // basis name that is out of range: row 2 gets its own number, X2.
        QTest::keyClick(f().SpinEdit_m, Qt::Key_Up);
        QCOMPARE(Problem.EquationCount, 2);
        QCOMPARE(Problem.Basis[2], 2);
        QCOMPARE(cellOf(src, 0, 2), std::string("X2"));
    }

    // The "L(x)" label is not editable; the key filter swallows letters in value cells.
    void sourceGridEventsAreWired()
    {
        ACTIVATE(&f());
        auto *src = f().StGrid_SrcData;
        QTest::mouseClick(src->viewport(), Qt::LeftButton, {}, src->cellRect(0, 3).center());
        QVERIFY(!src->editing());
        QTest::mouseClick(src->viewport(), Qt::LeftButton, {}, src->cellRect(2, 1).center());
        QVERIFY(src->editing());
        // The q and the z are dropped and the point becomes the decimal comma, which leaves "2,5"
        // in the cell.
        drive::type(QStringLiteral("q2.5z"));
        QCOMPARE(cellOf(src, 2, 1), std::string("2,5"));
        // Moving to another cell commits the value. Grid column 2 of row 1 is SrcTable(1, 2), and
        // 2.5 is exact in binary, so comparing for equality is sound.
        QTest::mouseClick(src->viewport(), Qt::LeftButton, {}, src->cellRect(3, 1).center());
        QCOMPARE(Problem.SrcTable(1, 2), state::Extended(2.5L));
    }

    // ---- run controls ----

    void newCalculation()
    {
        ACTIVATE(&f());
        simulateRunEnd();
        // These three values differ from the start state (false, false and 0). Only so can the
        // checks after the click tell a value that was left alone from one that was reset.
        Problem.Paused = true;
        Problem.StopRequested = true;
        Problem.ResultRow = 9;
        // Ten rows are the header and 9 result rows, matching the ResultRow set above.
        f().setResultsRowCount(10);
        for (int r = 1; r <= 9; ++r)
            f().setResultsCell(0, r, "Крок 0:");
        f().setResultsCell(3, 1, "5");
        f().StGrid_SrcData->setCell(2, 2, "7");

        QTest::mouseClick(f().BitBtn_New, Qt::LeftButton);

        // Editing is back only at the next cell selection.
        CHECK_STATE(f(), support::Phase::AfterNew, false);
        // The column headers of the results grid have to survive the clearing.
        QCOMPARE(cellOf(f().StGrid_Results, 5, 0), std::string("b"));
        // Untouched.
        QVERIFY(Problem.Paused);
        QVERIFY(Problem.StopRequested);
        QCOMPARE(Problem.ResultRow, 9);
        QCOMPARE(cellOf(f().StGrid_SrcData, 2, 2), std::string("7"));
        // m can be changed again.
        f().SpinEdit_m->setFocus();
        QTest::keyClick(f().SpinEdit_m, Qt::Key_Up);
        QCOMPARE(Problem.EquationCount, 3);
    }

    void pauseAndStop()
    {
        ACTIVATE(&f());
        // The controls are put in the state of a running search, since a disabled button ignores
        // clicks.
        f().lockControls();
        QTest::mouseClick(f().BitBtn_Pause, Qt::LeftButton);
        // Pause works as a switch: the first click sets the flag and the second clears it, with
        // the caption unchanged. Stop only raises its own flag and leaves Paused as it was.
        QVERIFY(Problem.Paused);
        QCOMPARE(f().BitBtn_Pause->text(), QStringLiteral("&Пауза"));
        QTest::mouseClick(f().BitBtn_Pause, Qt::LeftButton);
        QVERIFY(!Problem.Paused);
        QVERIFY(!Problem.StopRequested);
        QTest::mouseClick(f().BitBtn_Stop, Qt::LeftButton);
        QVERIFY(Problem.StopRequested);
        QVERIFY(!Problem.Paused);
        QVERIFY(f().BitBtn_Stop->isEnabled()); // Stop tests and disables nothing itself
    }

    void minMaxChoice()
    {
        ACTIVATE(&f());
        QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
        QVERIFY(f().RadioButton_Max->isChecked());
        QVERIFY(!f().RadioButton_Min->isChecked());
        QVERIFY(!f().minimumChosen());
        QTest::mouseClick(f().RadioButton_Min, Qt::LeftButton);
        QVERIFY(f().minimumChosen());
        QVERIFY(!f().RadioButton_Max->isChecked());
        // The handlers themselves.
        f().RadioButton_MaxClick(f().RadioButton_Max);
        QVERIFY(!f().minimumChosen());
        f().RadioButton_MinClick(f().RadioButton_Min);
        QVERIFY(f().minimumChosen());
        // While the panel is disabled a click changes nothing.
        f().lockControls();
        QTest::mouseClick(f().RadioButton_Max, Qt::LeftButton);
        QVERIFY(f().minimumChosen());
    }

    // ---- what the solve run uses ----

    void solverHostMembers()
    {
        f().beep();
        // The beep and the message go to the test's recorder, where they can be counted and
        // compared.
        QCOMPARE(rec.beeps, 1);
        const std::string text = "Помилка: два рівняння (1 та 2)\r                Змініть її";
        f().showMessage(text, solver::MsgKind::Warning);
        // The text has to arrive unchanged, with its carriage return and the run of spaces after
        // it. The run's message kind is mapped to the kind the user interface uses.
        QCOMPARE(rec.messages, QStringList{QString::fromUtf8(text.c_str())});
        // value(0) gives a default for an empty list, so a missing entry leads to an ordinary
        // comparison and not to an access out of range.
        QCOMPARE(rec.kinds.value(0), ui::MsgKind::Warning);

        bool handled = false;
        // A timer of 0 ms fires on the next pass of the event loop, so one call of processMessages
        // must be enough to run it.
        QTimer::singleShot(0, this, [&] { handled = true; });
        f().processMessages();
        QVERIFY(handled);
        handled = false;
        QTimer::singleShot(10, this, [&] { handled = true; });
        // The wait may return for some other event before the 10 ms are over, so it is repeated
        // until the timer has fired.
        while (!handled)
            f().waitForMessages();

        f().setResultsRowCount(7);
        QCOMPARE(f().StGrid_Results->rowCount(), 7);
        f().setResultsCell(0, 1, "Крок 0:");
        f().setResultsCell(5, 4, "-0,5");
        QCOMPARE(f().StGrid_Results->cellText(0, 1), QStringLiteral("Крок 0:"));
        QCOMPARE(cellOf(f().StGrid_Results, 5, 4), std::string("-0,5"));
        // Only the given row is emptied: row 4 loses its value while the text in row 1 stays.
        f().clearResultsRow(4);
        QCOMPARE(cellOf(f().StGrid_Results, 5, 4), std::string());
        QCOMPARE(cellOf(f().StGrid_Results, 0, 1), std::string("Крок 0:"));
    }

    // ---- the results grid, the splitter and resizing ----

    void resultsGridKeyFilter_data()
    {
        // clang-format off
        QTest::addColumn<int>("key");
        // The handler takes the key by reference, so "passed" is what it leaves in the variable:
        // the same code for a kept key, 252 for a replaced one.
        QTest::addColumn<int>("passed");
        for (int kept : {9, 13, 18, 27, 33, 34, 35, 36, 37, 38, 39, 40, 115})
            QTest::addRow("kept %d", kept) << kept << kept;
        for (int replaced : {8, 16, 17, 32, 45, 46, 48, 65, 113, 116})
            QTest::addRow("replaced %d", replaced) << replaced << 252;
        // clang-format on
    }
    void resultsGridKeyFilter()
    {
        QFETCH(int, key);
        QFETCH(int, passed);
        // Shift is held in every row, so the expected results include that the modifier does not
        // change which keys are kept.
        f().StGrid_ResultsKeyDown(key, Qt::ShiftModifier);
        QCOMPARE(key, passed);
        // Typed characters have a filter of their own, which sets the character to 0. Even a digit
        // is dropped, as the results are not typed in.
        char32_t ch = U'5';
        f().StGrid_ResultsKeyPress(ch);
        QCOMPARE(ch, char32_t(0));
    }

    void resizeKeeps100BelowTheUpperArea()
    {
        ACTIVATE(&f());
        // The two sizes leave room for the handle: 340 + 99 + 9 = 448, the height of Panel1.
        f().Splitter1->setSizes({340, 448 - 340 - 9});
        QCOMPARE(f().Panel3->height(), 340);
        f().resize(640, 460); // Panel1 428 high: Panel3 gives way to 328
        // The new heights may arrive only after some events have run, so these checks retry until
        // the value appears or the time is up. The 100 pixels kept below Panel3 include the
        // handle: 428 - 328 - 9 leaves 91 for Panel4.
        QTRY_COMPARE(f().Panel1->height(), 428);
        QTRY_COMPARE(f().Panel3->height(), 328);
        QCOMPARE(f().Panel1->height() - f().Panel3->height(), 100);
        f().resize(640, 600); // higher: Panel3 keeps its height
        QTRY_COMPARE(f().Panel1->height(), 568);
        QTRY_COMPARE(f().Panel4->height(), 568 - 328 - 9);
        // Panel3 stays at 328 and does not return to 340, so all of the added height goes to
        // Panel4.
        QCOMPARE(f().Panel3->height(), 328);
        f().resize(640, 480);
        QTRY_COMPARE(f().Panel1->height(), 448);
        QTRY_COMPARE(f().Panel4->height(), 448 - 328 - 9);
        QCOMPARE(f().Panel3->height(), 328);
        // Dragged far up, Panel3 keeps its minimum of 100.
        QCOMPARE(f().Panel3->minimumHeight(), 100);
    }

    void aboutCommandShowsTheBoxModally()
    {
        ACTIVATE(&f());
        bool modal = false;
        // The timer has to be set before the click, because the click does not return while the
        // modal box is open. The function then runs inside the box's own event loop, notes the
        // state and presses OK, which lets the click return. The result is kept in a variable and
        // checked afterwards: a failing QVERIFY in here would leave the function before OK is
        // pressed, and the test would hang.
        QTimer::singleShot(0, [&] {
            modal = QApplication::activeModalWidget() == ui::AboutBox && ui::AboutBox->isVisible();
            ui::AboutBox->BitBtnOK->click();
        });
        QTest::mouseClick(f().BitBtn_About, Qt::LeftButton);
        QVERIFY(modal);
        QVERIFY(!ui::AboutBox->isVisible());
        QVERIFY(f().isVisible());
    }
};

// The macro supplies main with an application object and runs the test class. The moc file is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestFormMain)
#include "test_formmain.moc"
