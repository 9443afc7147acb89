// Hostile numbers through the user's own path: texts typed key by key into
// the source grid's cells (the key filter lets through only digits, ",", "-"
// and backspace, so 1E4000 is a 1 and four thousand zeros), committed by
// leaving the cell, shown again by a refresh, and solved with Calculate:
// the ends of the extended range, values beyond it, denormals, negative zero,
// overflows in the canonical form and in the search, and the search's step
// counter at its 32-bit limit.
#include <QtTest>

#include <QApplication>
#include <QLineEdit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "AboutBox.h"
#include "Application.h"
#include "FormMain.h"
#include "Panel.h"
#include "controls/BitmapButton.h"
#include "controls/Dialogs.h"
#include "controls/SpinEdit.h"
#include "controls/StringGrid.h"
#include "solver/Search.h"
#include "solver/StepLog.h"
#include "state/Errors.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

using state::Extended;
using state::Problem;

namespace {

QString digits(const char *lead, int zeros, const char *tail = "")
{
    return QString::fromLatin1(lead) + QString(zeros, QLatin1Char('0')) + QString::fromLatin1(tail);
}

// A cell of a typed problem: grid column, grid row, keys.
struct Typed {
    int col;
    int row;
    QString keys;
};
using TypedCells = QList<Typed>;

struct Shown {
    QString text;
    ui::MsgKind kind;
    bool operator==(const Shown &o) const { return text == o.text && kind == o.kind; }
};
using ShownList = QList<Shown>;

char *toString(const Shown &s)
{
    const char *kinds[] = {"Error", "Warning", "Information"};
    return QTest::toString(QStringLiteral("%1: %2").arg(QLatin1String(kinds[int(s.kind)]), s.text));
}

const QString CR = QStringLiteral("\r");

QString systemError()
{
    return QStringLiteral("Принципова помилка: в процесі розв'язку виникла системна помилка.") + CR
           + QString(28, QLatin1Char(' ')) + QStringLiteral("Розв'язку не знайдено.");
}

QString zeroPivot(int equation, int variable)
{
    return QString(43, QLatin1Char(' ')) + QStringLiteral("Помилка: в рівнянні ") + QString::number(equation) + CR
           + QStringLiteral("  Коефіцієнт при базисній змінній X") + QString::number(variable)
           + QStringLiteral(" в процесі розрахунку виявився рівним 0") + CR
           + QStringLiteral("(можливо присутні лінійно залежні рівняння або невірно обрано базисну змінну).") + CR
           + CR + QString(14, QLatin1Char(' ')) + QStringLiteral("Змініть коефіцієнт або оберіть іншу базисну змінну");
}

} // namespace

Q_DECLARE_METATYPE(TypedCells)
Q_DECLARE_METATYPE(ShownList)
Q_DECLARE_METATYPE(Extended)

class TestHostileNumbers : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::TFormMain> form;
    std::unique_ptr<ui::TAboutBox> about;
    ShownList shown;
    QStringList errors;
    int beeps = 0;

    ui::TFormMain &f() { return *form; }
    ui::StringGrid *src() { return f().StGrid_SrcData; }

    // The user scrolls the cell into view and clicks it.
    void click(int col, int row)
    {
        ui::StringGrid *g = src();
        g->scrollTo(g->model()->index(row - 1, col));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->cellRect(col, row).center());
    }

    // Each key to whatever has the focus: the grid, then its editor.
    static void typeKeys(const QString &keys)
    {
        for (QChar ch : keys)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(ch.toUpper().unicode()), QString(ch),
                                Qt::NoModifier);
    }

    // Selects a cell that is not current yet, so that the first key opens its
    // editor over the old text; the text is committed when the next cell is
    // selected.
    void typeInto(int col, int row, const QString &keys)
    {
        if (src()->col() == col && src()->row() == row) click(col == 1 ? 2 : 1, row);
        click(col, row);
        typeKeys(keys);
    }

    void commit() { click(src()->col() == 1 ? 2 : 1, 1); }

    void arrow(ui::SpinEdit *spin, Qt::Key key, int times = 1)
    {
        QTest::mouseClick(spin->findChild<QLineEdit *>(), Qt::LeftButton);
        for (int i = 0; i < times; ++i) QTest::keyClick(QApplication::focusWidget(), key);
    }

    // A change of m rewrites every value cell from the table: up, and down
    // again if it went up (with m = n - 1 the handler turns it back itself).
    void refresh()
    {
        const int m = Problem.EquationCount;
        arrow(f().SpinEdit_m, Qt::Key_Up);
        if (Problem.EquationCount != m) arrow(f().SpinEdit_m, Qt::Key_Down);
        QCOMPARE(Problem.EquationCount, m);
    }

    void dimensions(int m, int n)
    {
        // m < n at every step: m goes down first and up last.
        if (m < Problem.EquationCount) arrow(f().SpinEdit_m, Qt::Key_Down, Problem.EquationCount - m);
        const int dn = n - Problem.VariableCount;
        arrow(f().SpinEdit_n, dn > 0 ? Qt::Key_Up : Qt::Key_Down, std::abs(dn));
        if (m > Problem.EquationCount) arrow(f().SpinEdit_m, Qt::Key_Up, m - Problem.EquationCount);
        QCOMPARE(Problem.EquationCount, m);
        QCOMPARE(Problem.VariableCount, n);
    }

    // The state table's "at start" row (also "after New" and after a run that
    // its input refused).
    void verifyEditable()
    {
        QVERIFY(f().BitBtn_Count->isEnabled());
        QVERIFY(!f().BitBtn_Pause->isEnabled());
        QVERIFY(!f().BitBtn_Stop->isEnabled());
        QVERIFY(!f().BitBtn_New->isEnabled());
        QVERIFY(!f().SpinEdit_m->isReadOnlyMode());
        QVERIFY(!f().SpinEdit_n->isReadOnlyMode());
        QVERIFY(f().Panel_TargetType->isEnabled());
        QVERIFY(!Problem.InputLocked);
        QCOMPARE(f().StGrid_Results->rowCount(), 2);
    }

    void verifyAfterRun()
    {
        QVERIFY(f().BitBtn_Count->isEnabled());
        QVERIFY(!f().BitBtn_Pause->isEnabled());
        QVERIFY(!f().BitBtn_Stop->isEnabled());
        QVERIFY(f().BitBtn_New->isEnabled());
        QVERIFY(f().SpinEdit_m->isReadOnlyMode());
        QVERIFY(f().SpinEdit_n->isReadOnlyMode());
        QVERIFY(!f().Panel_TargetType->isEnabled());
        QVERIFY(!f().StGrid_SrcData->editing());
        QVERIFY(Problem.InputLocked);
    }

    static bool allFinite()
    {
        for (const state::SimplexTable *t : {&Problem.SrcTable, &Problem.WorkTable})
            for (int r = 1; r <= state::SimplexTable::rows; ++r)
                for (int c = 1; c <= state::SimplexTable::cols; ++c)
                    if (!std::isfinite((*t)(r, c))) return false;
        return true;
    }

private slots:
    void initTestCase()
    {
        ui::initApplication();
        ui::setMessageRecorder([this](const QString &text, ui::MsgKind kind) { shown << Shown{text, kind}; });
        ui::setBeepRecorder([this] { ++beeps; });
        ui::setErrorRecorder([this](const QString &caption, const QString &text) {
            errors << caption + QLatin1Char('|') + text;
        });
    }

    void init()
    {
        shown.clear();
        errors.clear();
        beeps = 0;
        Problem.reset();
        form = std::make_unique<ui::TFormMain>();
        about = std::make_unique<ui::TAboutBox>();
        ui::FormMain = form.get();
        ui::AboutBox = about.get();
        // Under X11 without a window manager only Qt itself activates the
        // window, once it is on the screen.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        form->activateWindow();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void cleanup()
    {
        QVERIFY(allFinite());
        ui::AboutBox = nullptr;
        ui::FormMain = nullptr;
        about.reset();
        form.reset();
    }

    // ---- one cell: typed, committed, shown again by a refresh --------------

    void typedValue_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("inCell");   // the cell's text right after typing
        QTest::addColumn<bool>("commits");
        QTest::addColumn<Extended>("stored");  // SrcTable afterwards (the earlier 7 if refused)
        QTest::addColumn<QString>("refreshed"); // the cell after a change of m

        // 1E4000, 1E4900 and 1E-4940 lie inside the extended range (up to
        // about 1,18973E4932, denormals down to about 3,6E-4951): typedProblem
        // types each once, sees it kept and solves with it.
        QTest::newRow("2E4932, beyond the range: restored")
            << digits("2", 4932) << digits("2", 4932) << false << Extended(7) << "7";
        QTest::newRow("-0") << "-0" << "-0" << true << Extended(-0.0L) << "0";
        QTest::newRow("a lone comma reads as 0") << "," << "," << true << Extended(0) << "0";
        QTest::newRow("a lone minus: restored") << "-" << "-" << false << Extended(7) << "7";
        QTest::newRow("a minus at the end: restored") << "5-" << "5-" << false << Extended(7) << "7";
        QTest::newRow("a second minus is swallowed") << "--5" << "-5" << true << Extended(-5) << "-5";
        QTest::newRow("points become one comma") << "1.2.3" << "1,23" << true << Extended(1.23L) << "1,23";
        QTest::newRow("no exponent can be typed") << "1e5E" << "15" << true << Extended(15) << "15";
        QTest::newRow("Cyrillic letters, + and blanks are swallowed")
            << QStringLiteral("1хЕ+ 2") << "12" << true << Extended(12) << "12";
        QTest::newRow("20 significant digits: kept, shown with 15")
            << "12345678901234567890" << "12345678901234567890" << true << Extended(12345678901234567890.0L)
            << "1,23456789012346E19";
    }
    void typedValue()
    {
        QFETCH(QString, keys);
        QFETCH(QString, inCell);
        QFETCH(bool, commits);
        QFETCH(Extended, stored);
        QFETCH(QString, refreshed);

        typeInto(3, 2, QStringLiteral("7"));
        commit();
        QCOMPARE(Problem.SrcTable(2, 3), Extended(7));

        typeInto(3, 2, keys);
        QCOMPARE(src()->cellText(3, 2), inCell);
        commit();
        QCOMPARE(src()->cellText(3, 2), commits ? inCell : QStringLiteral("7"));
        const Extended v = Problem.SrcTable(2, 3);
        QCOMPARE(v, stored);
        QCOMPARE(std::signbit(v), std::signbit(stored));
        QVERIFY(std::isfinite(v));

        refresh();
        QCOMPARE(src()->cellText(3, 2), refreshed);
        QCOMPARE(Problem.SrcTable(2, 3), stored); // a refresh changes no value
        QVERIFY(errors.isEmpty());
        QCOMPARE(beeps, 0);
    }

    // ---- problems typed and solved -------------------------------------------

    void typedProblem_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<TypedCells>("cells");
        QTest::addColumn<TypedCells>("refreshed"); // cells after a refresh that follows the commits
        QTest::addColumn<QString>("error");        // the application's error box, if any
        QTest::addColumn<ShownList>("boxes");      // the run's own boxes
        QTest::addColumn<int>("beepCount");
        QTest::addColumn<QStringList>("step0");    // the step-0 block's value texts, row by row, if logged

        const QString overflow = ui::applicationTitle() + QStringLiteral("|Floating point overflow");
        const QString e4000 = digits("1", 4000);

        // 1E4000 is kept (it is in range); then 1 - 1E933 * 1E4000 while X1
        // is eliminated from equation 2 overflows.
        QTest::newRow("1E4000 kept; a product overflows in the canonical form")
            << 2 << 3 << TypedCells{{1, 1, "1"}, {2, 1, digits("1", 933)}, {1, 2, e4000}, {2, 2, "1"}}
            << TypedCells{{1, 2, "1E4000"}, {2, 1, "1E933"}} << overflow << ShownList{} << 0 << QStringList{};
        // 1E4900 is kept; the first pass's ratio 1E4900 / 1E-33 overflows.
        QTest::newRow("1E4900 kept; a ratio overflows in the search")
            << 1 << 3
            << TypedCells{{1, 1, "1"}, {2, 1, digits("0,", 32, "1")}, {4, 1, digits("1", 4900)}, {2, 2, "1"}}
            << TypedCells{{4, 1, "1E4900"}, {2, 1, "1E-33"}} << QString()
            << ShownList{{systemError(), ui::MsgKind::Error}} << 0
            << QStringList{"1", "1E-33", "0", "1E4900", "0", "1", "0", "0"};
        // 1E-4940 is kept and shown as 0. The objective row then shows
        // 0 0 | 0, but X2's entry is a positive denormal: it enters, and its
        // column has no positive entry.
        QTest::newRow("1E-4940 kept, shown as 0, still enters")
            << 1 << 2 << TypedCells{{1, 1, "1"}, {2, 2, digits("0.", 4939, "1")}} << TypedCells{{2, 2, "0"}}
            << QString()
            << ShownList{{QStringLiteral("Рішення не знайдено: на кроці 0 виявлено,") + CR
                              + QStringLiteral("що область визначення необмежена знизу"),
                          ui::MsgKind::Information}}
            << 0 << QStringList{"1", "0", "0", "0", "0", "0"};
        QTest::newRow("-0 as a pivot is zero")
            << 2 << 4 << TypedCells{{1, 1, "-0"}, {2, 2, "1"}} << TypedCells{{1, 1, "0"}} << QString()
            << ShownList{{zeroPivot(1, 1), ui::MsgKind::Error}} << 1 << QStringList{};
        QTest::newRow("-0 as a free term is no warning")
            << 1 << 2 << TypedCells{{1, 1, "1"}, {3, 1, "-0"}} << TypedCells{{3, 1, "0"}} << QString()
            << ShownList{{QStringLiteral("Успіх: на кроці 0 (з 2 кроків) знайдено мінімум цільової функції L(x),")
                              + CR + QStringLiteral("рівний 0"),
                          ui::MsgKind::Information}}
            << 0 << QStringList{"1", "0", "0", "0", "0", "0"};
    }
    void typedProblem()
    {
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(TypedCells, cells);
        QFETCH(TypedCells, refreshed);
        QFETCH(QString, error);
        QFETCH(ShownList, boxes);
        QFETCH(int, beepCount);
        QFETCH(QStringList, step0);

        dimensions(m, n);
        for (const Typed &cell : cells) typeInto(cell.col, cell.row, cell.keys);
        commit();
        // Committed as typed, and written back by a refresh in the number format.
        for (const Typed &cell : cells)
            QCOMPARE(src()->cellText(cell.col, cell.row), QString(cell.keys).replace(QLatin1Char('.'), QLatin1Char(',')));
        refresh();
        for (const Typed &cell : refreshed) QCOMPARE(src()->cellText(cell.col, cell.row), cell.keys);
        QVERIFY(allFinite());

        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);

        QCOMPARE(errors, error.isEmpty() ? QStringList{} : QStringList{error});
        QCOMPARE(shown, boxes);
        QCOMPARE(beeps, beepCount);
        QVERIFY(allFinite());
        if (step0.isEmpty()) {
            // Refused before its lock: the window is as before the run.
            verifyEditable();
            QCOMPARE(Problem.ResultRow, 0);
            QVERIFY(src()->editing());
        } else {
            verifyAfterRun();
            QCOMPARE(Problem.Basis[1], 1); // the user's basis, written back
            ui::StringGrid *res = f().StGrid_Results;
            QCOMPARE(res->rowCount(), m + 3); // step 0 alone: no final block after an error
            QCOMPARE(res->cellText(0, 1), QStringLiteral("Крок 0:"));
            QStringList values;
            for (int r = 2; r <= m + 2; ++r)
                for (int c = 1; c <= n + 1; ++c) values << res->cellText(c, r);
            QCOMPARE(values, step0);
        }

        // The program goes on: New (after a run), a correction, Calculate again.
        if (f().BitBtn_New->isEnabled()) QTest::mouseClick(f().BitBtn_New, Qt::LeftButton);
        verifyEditable();
        for (const Typed &cell : cells) typeInto(cell.col, cell.row, QStringLiteral("0"));
        typeInto(1, 1, QStringLiteral("1"));
        if (m > 1) typeInto(2, 2, QStringLiteral("1"));
        commit();
        shown.clear();
        errors.clear();
        QTest::mouseClick(f().BitBtn_Count, Qt::LeftButton);
        QVERIFY(errors.isEmpty());
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].text.startsWith(QStringLiteral("Успіх: на кроці 0 ")));
        verifyAfterRun();
    }

    // ---- the step counter at its 32-bit limit ----------------------------------

    // The search's pass counter k is a 32-bit integer. The test hook starts
    // it near the limit on the worked example (m = 2, n = 4, an optimum after
    // two pivots, found in the third pass), with the window as the host.
    void stepCounterAtItsLimit_data()
    {
        QTest::addColumn<int>("stepsDone");
        QTest::addColumn<bool>("overflows");
        QTest::newRow("the optimum found in the pass k = 2147483647")
            << std::numeric_limits<std::int32_t>::max() - 3 << false;
        QTest::newRow("one more pass: Integer overflow") << std::numeric_limits<std::int32_t>::max() - 2 << true;
    }
    void stepCounterAtItsLimit()
    {
        QFETCH(int, stepsDone);
        QFETCH(bool, overflows);

        const Extended step0[3][5] = {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}};
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 5; ++c) Problem.WorkTable(r, c) = step0[r - 1][c - 1];
        Problem.Basis[1] = 3;
        Problem.Basis[2] = 4;
        Problem.ResultRow = 0;
        // A bound that a count near 2^31 stays below, as C(101, 50) would.
        Problem.StepLimit = 1e30L;
        solver::ShowStep(f(), 0);
        f().lockControls();

        QString raised;
        try {
            solver::search(f(), solver::Direction::Minimum, stepsDone);
        } catch (const state::Error &e) {
            raised = QString::fromUtf8(e.what());
        }
        f().unlockControls();

        // Two pivots either way: X2 into equation 2, X1 into equation 1.
        QCOMPARE(Problem.Basis[1], 1);
        QCOMPARE(Problem.Basis[2], 2);
        QCOMPARE(Problem.WorkTable(3, 5), Extended(-8));
        ui::StringGrid *res = f().StGrid_Results;
        if (overflows) {
            QCOMPARE(raised, QStringLiteral("Integer overflow"));
            QVERIFY(shown.isEmpty());
            QCOMPARE(res->rowCount(), 5); // nothing logged after step 0
        } else {
            QVERIFY(raised.isEmpty());
            const ShownList expected{
                {QStringLiteral("Успіх: на кроці 2147483646 (з 1E30 кроків) знайдено мінімум цільової функції L(x),")
                     + CR + QStringLiteral("рівний -8"),
                 ui::MsgKind::Information}};
            QCOMPARE(shown, expected);
            QCOMPARE(res->rowCount(), 10);
            QCOMPARE(res->cellText(0, 6), QStringLiteral("Крок 2147483646:"));
            QCOMPARE(res->cellText(5, 9), QStringLiteral("-8"));
        }
    }
};

QTEST_MAIN(TestHostileNumbers)
#include "test_hostile_numbers.moc"
