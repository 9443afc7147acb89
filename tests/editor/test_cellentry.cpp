// The source grid's key filter, editing switch and commits, on a plain
// table of strings standing in for the grid.
#include <QString>
#include <QTest>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "editor/CellEntry.h"
#include "editor/CellPaste.h"
#include "editor/GridAccess.h"
#include "state/Errors.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "support/FakeControls.h"

using state::Extended;
using state::Problem;

namespace {

// The source grid of an m-by-n problem as the window opens it: labels X1..Xm
// and "L(x)", headers, every value cell showing its table value. Drives the
// four handlers the way the grid raises them.
struct Editor {
    // Grid calls take (column, row), while Problem.SrcTable takes (row, column). Both orders meet
    // throughout these tests, so check which one a call wants before editing it.
    fake::Grid grid;

    // The grid takes its column count first. With m = 2 and n = 4 it is 6 by 4: column 0 holds
    // labels, 1..4 the variables and 5 the free terms; row 0 holds headers, 1..2 the equations and
    // 3 the objective.
    explicit Editor(int m = 2, int n = 4) : grid(n + 2, m + 2)
    {
        // Problem is one global shared with the handlers, so whatever an earlier test left there
        // is cleared before the sizes are set. The sizes must be set before refresh(), which reads
        // them back through m() and n().
        Problem.reset();
        Problem.EquationCount = m;
        Problem.VariableCount = n;
        for (int r = 1; r <= m; ++r) {
            // Row r starts with basis variable r. Several tests rely on this to see that a row
            // they did not touch still holds its own number.
            Problem.Basis[r] = r;
            grid.setCell(0, r, state::variableName(r));
        }
        grid.setCell(0, m + 1, "L(x)");
        for (int c = 1; c <= n; ++c)
            grid.setCell(c, 0, state::variableName(c));
        grid.setCell(n + 1, 0, "b");
        // The pair -1, -1 means that no cell is pending, so the first selection in a test has
        // nothing to commit.
        Problem.LastRow = -1;
        Problem.LastCol = -1;
        refresh();
    }
    // The reset also clears InputLocked, Basis and the pending address, so they do not leak into
    // the next test. As the state is global, two Editors must not be alive at once.
    ~Editor() { Problem.reset(); }

    int m() const { return Problem.EquationCount; }
    int n() const { return Problem.VariableCount; }

    // What a change of m or n ends with: every value cell shows its table value.
    void refresh()
    {
        // The loops reach one past n and m to take in the free-term column and the objective row.
        // Labels in column 0 are left as they are.
        for (int c = 1; c <= n() + 1; ++c)
            for (int r = 1; r <= m() + 1; ++r)
                grid.setCell(c, r, state::numberToText(Problem.SrcTable(r, c)));
    }

    // The handler runs before the current cell moves, as it would when the grid announces a
    // selection. It works from the pending address in Problem, commits that cell and then records
    // the new one. Without a canSelect argument a local true stands in for it.
    void select(int col, int row, bool *canSelect = nullptr)
    {
        bool allowed = true;
        editor::StGrid_SrcDataSelectCell(grid, col, row, canSelect ? *canSelect : allowed);
        grid.setCurrent(col, row);
    }
    void enter() { editor::StGrid_SrcDataEnter(grid); }
    void exit() { editor::StGrid_SrcDataExit(grid); }

    // Each key passes the filter; what is left reaches the current cell as
    // the in-cell editor would put it there (at the end of the text).
    void type(const QString &keys)
    {
        // Iterating over UTF-32 makes each character one key, whatever its length in UTF-16 or
        // UTF-8. The loop variable is a copy because the filter rewrites it through a reference: 0
        // means swallowed, and a point comes back as a comma.
        for (char32_t key : keys.toStdU32String()) {
            editor::StGrid_SrcDataKeyPress(grid, key);
            if (key == 0) continue;
            QString text = QString::fromStdString(grid.cell(grid.col(), grid.row()));
            // Key 8 is backspace. It passes the filter as itself, and the editor then applies it
            // by removing the last character.
            if (key == 8)
                text.chop(1);
            else
                text += QString::fromUcs4(&key, 1);
            // The text goes back into the cell after every key, because the filter judges the next
            // key by what the cell already holds.
            grid.setCell(grid.col(), grid.row(), text.toStdString());
        }
    }

    // Selects (col, row), puts text into it and moves on to the "L(x)" label,
    // where nothing is ever committed.
    void leave(int col, int row, const std::string &text)
    {
        // The text has to be written between the two selections. The first commits whatever was
        // pending before and makes this cell pending; the second commits the text this cell holds
        // by then.
        select(col, row);
        grid.setCell(col, row, text);
        select(0, m() + 1);
    }

    QString text(int col, int row) const { return QString::fromStdString(grid.cell(col, row)); }
};

// Twenty-one significant digits are enough to tell any two 80-bit values apart, so a failure
// message never shows two equal-looking numbers for unequal ones. The longest result, with sign
// and a four-digit exponent, fits easily in 64 characters.
QByteArray show(Extended v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.21Lg", v);
    return buf;
}

// The comparison is exact, with no tolerance. It is a macro so that the return inside QVERIFY2
// leaves the test function itself, and the do-while makes it one statement, usable in an unbraced
// else. Each argument is evaluated once.
#define COMPARE_EXTENDED(actual, expected)                                                                             \
    do {                                                                                                               \
        const Extended a_ = (actual), e_ = (expected);                                                                 \
        QVERIFY2(a_ == e_, "actual " + show(a_) + ", expected " + show(e_));                                           \
    } while (false)

} // namespace

// QtTest calls a slot named X_data first and then runs X once for each row it added, so the two
// names must stay paired. Each test builds its own Editor, which resets the shared Problem, so the
// tests do not depend on their order.
class TestCellEntry : public QObject {
    Q_OBJECT

private slots:
    void keyFilter_data();
    void keyFilter();
    void keyFilterLooksAtCurrentCell();

    void typedText_data();
    void typedText();
    void valueCommit_data();
    void valueCommit();
    void valueCommitAddressesItsElement_data();
    void valueCommitAddressesItsElement();
    void basisCommit_data();
    void basisCommit();
    void objectiveLabelNeverCommitted();

    void editingSwitch_data();
    void editingSwitch();
    void commitsRunWhileLocked();
    void noBasisCommitWhileLocked_data();
    void noBasisCommitWhileLocked();

    void pendingCellFollowsEvents();
    void clickOnCurrentCellCommitsIt();
    void enterThenExitCommitsCurrentCell_data();
    void enterThenExitCommitsCurrentCell();
    void enterSetsEditingForCurrentCell_data();
    void enterSetsEditingForCurrentCell();
    void exitWithNothingPendingChangesNothing();

    void seventeenDigitsRoundedAfterRefresh();
    void denormalAcceptedAndShownAsZero();
    void pendingCellOutsideTableRaisesRangeError_data();
    void pendingCellOutsideTableRaisesRangeError();

    void paste_data();
    void paste();
    void pasteSummary();
};

// ---------------------------------------------------------------- key filter

void TestCellEntry::keyFilter_data()
{
    // The expected column is what the filter leaves in the key: the same code when it passes, 0
    // when it is swallowed, another code when it is replaced.
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<uint>("key");
    QTest::addColumn<uint>("expected");

    // Value cells (column 2 of m = 2, n = 4; column 5 is b).
    // clang-format off
    QTest::newRow("value: 0") << 2 << "" << uint('0') << uint('0');
    QTest::newRow("value: 9 after text") << 2 << "12" << uint('9') << uint('9');
    // '/' is 0x2F and ':' is 0x3A, the codes on either side of '0'..'9' (0x30..0x39). These two
    // rows catch a digit range that is one too wide at either end.
    QTest::newRow("value: '/' below the digits") << 2 << "" << uint('/') << 0u;
    QTest::newRow("value: ':' above the digits") << 2 << "" << uint(':') << 0u;
    QTest::newRow("value: backspace") << 2 << "1,5" << 8u << 8u;
    QTest::newRow("value: comma") << 2 << "12" << uint(',') << uint(',');
    QTest::newRow("value: point becomes comma") << 2 << "12" << uint('.') << uint(',');
    QTest::newRow("value: second comma") << 2 << "1,5" << uint(',') << 0u;
    // A point counts as a comma before the check for a second separator, so it cannot slip in
    // beside an existing comma.
    QTest::newRow("value: point after a comma") << 2 << "1,5" << uint('.') << 0u;
    QTest::newRow("value: minus") << 2 << "" << uint('-') << uint('-');
    // The filter looks only for an existing minus, not at where the new one would land. A text
    // such as "5-" can therefore be typed, and it is left to the commit to refuse it.
    QTest::newRow("value: minus after digits") << 2 << "5" << uint('-') << uint('-');
    QTest::newRow("value: second minus, whole text") << 2 << "-5" << uint('-') << 0u;
    QTest::newRow("value: minus after a trailing one") << 2 << "5-" << uint('-') << 0u;
    QTest::newRow("value: comma beside a minus") << 2 << "-5" << uint(',') << uint(',');
    QTest::newRow("value: X") << 2 << "" << uint('X') << 0u;
    QTest::newRow("value: x") << 2 << "" << uint('x') << 0u;
    // An exponent cannot be typed, although the commit does accept one that arrives another way:
    // see "1,5E3" in valueCommit_data.
    QTest::newRow("value: E") << 2 << "1" << uint('E') << 0u;
    QTest::newRow("value: e") << 2 << "1" << uint('e') << 0u;
    QTest::newRow("value: a") << 2 << "" << uint('a') << 0u;
    QTest::newRow("value: Cyrillic U+0416") << 2 << "" << 0x416u << 0u;
    QTest::newRow("value: Cyrillic U+0445") << 2 << "" << 0x445u << 0u;
    QTest::newRow("value: blank") << 2 << "" << uint(' ') << 0u;
    QTest::newRow("value: plus") << 2 << "" << uint('+') << 0u;
    QTest::newRow("value: Enter") << 2 << "" << 13u << 0u;
    QTest::newRow("value: Escape") << 2 << "" << 27u << 0u;
    QTest::newRow("value: Tab") << 2 << "" << 9u << 0u;
    // Ctrl with a letter arrives as the letter's place in the alphabet: V is 22, C is 3, X is 24,
    // A is 1. Of the control codes tried here only 8, the backspace, passes.
    QTest::newRow("value: Ctrl+V") << 2 << "" << 22u << 0u;
    QTest::newRow("value: Ctrl+C") << 2 << "" << 3u << 0u;
    QTest::newRow("value: Ctrl+X") << 2 << "" << 24u << 0u;
    QTest::newRow("value: Ctrl+A") << 2 << "" << 1u << 0u;
    QTest::newRow("value: DEL") << 2 << "" << 127u << 0u;
    // A key that is already 0 stays 0, so a key swallowed earlier is not brought back.
    QTest::newRow("value: already swallowed") << 2 << "" << 0u << 0u;
    // Column n + 1 = 5 holds the free terms and follows the value rules, not the label rules.
    QTest::newRow("b column: digit") << 5 << "" << uint('7') << uint('7');
    QTest::newRow("b column: X") << 5 << "" << uint('X') << 0u;

    // The label column.
    QTest::newRow("label: X") << 0 << "" << uint('X') << uint('X');
    QTest::newRow("label: x") << 0 << "X" << uint('x') << uint('x');
    // A second X is let through because the commit reads names such as "XX10" as hexadecimal.
    QTest::newRow("label: second X") << 0 << "X" << uint('X') << uint('X');
    QTest::newRow("label: 0") << 0 << "X" << uint('0') << uint('0');
    QTest::newRow("label: 9") << 0 << "X" << uint('9') << uint('9');
    QTest::newRow("label: backspace") << 0 << "X1" << 8u << 8u;
    QTest::newRow("label: comma") << 0 << "X1" << uint(',') << 0u;
    QTest::newRow("label: point") << 0 << "X1" << uint('.') << 0u;
    QTest::newRow("label: minus") << 0 << "X" << uint('-') << 0u;
    QTest::newRow("label: W") << 0 << "" << uint('W') << 0u;
    QTest::newRow("label: Y") << 0 << "" << uint('Y') << 0u;
    QTest::newRow("label: w") << 0 << "" << uint('w') << 0u;
    QTest::newRow("label: y") << 0 << "" << uint('y') << 0u;
    // Hexadecimal letters are refused even after "XX", so by typing only hexadecimal names made of
    // the digits 0..9 can be entered.
    QTest::newRow("label: hex letter F") << 0 << "XX" << uint('F') << 0u;
    // This letter looks like the Latin X but has another code, and must not pass for it. The same
    // pair is checked at the commit in basisCommit_data.
    QTest::newRow("label: Cyrillic Kha U+0425") << 0 << "" << 0x425u << 0u;
    QTest::newRow("label: Cyrillic U+0416") << 0 << "" << 0x416u << 0u;
    QTest::newRow("label: blank") << 0 << "X" << uint(' ') << 0u;
    QTest::newRow("label: plus") << 0 << "X" << uint('+') << 0u;
    QTest::newRow("label: Enter") << 0 << "X1" << 13u << 0u;
    QTest::newRow("label: Ctrl+V") << 0 << "" << 22u << 0u;
    // clang-format on
}

void TestCellEntry::keyFilter()
{
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(uint, key);
    QFETCH(uint, expected);

    Editor e;
    // The current cell is set directly, without a selection, because the filter needs only the
    // cell being typed into and no pending address.
    e.grid.setCurrent(col, 1);
    e.grid.setCell(col, 1, text.toStdString());
    // The handler changes the key through a reference to char32_t, to which the fetched uint
    // cannot bind.
    char32_t k = key;
    editor::StGrid_SrcDataKeyPress(e.grid, k);
    QCOMPARE(uint(k), expected);
    QCOMPARE(e.text(col, 1), text); // the filter never writes the cell
}

void TestCellEntry::keyFilterLooksAtCurrentCell()
{
    // A comma in the pending cell or the neighbour does not count: only the
    // text of the cell being typed into does.
    Editor e;
    e.grid.setCell(1, 1, "1,5");
    e.grid.setCell(2, 2, "-1");
    e.select(1, 1);
    // Only the current cell moves here; the pending address stays at (1, 1), whose text holds a
    // comma. The current cell (2, 1) still shows "0", so both keys must pass.
    e.grid.setCurrent(2, 1);
    char32_t comma = U',', minus = U'-';
    editor::StGrid_SrcDataKeyPress(e.grid, comma);
    editor::StGrid_SrcDataKeyPress(e.grid, minus);
    QCOMPARE(uint(comma), uint(','));
    QCOMPARE(uint(minus), uint('-'));

    // In a label cell the column decides, whatever the row.
    e.grid.setCurrent(0, 2);
    // The same grid row 2 would refuse an x in a value column. In column 0 it is let through,
    // although the cell already holds "X2".
    char32_t x = U'x', digit = U'5';
    editor::StGrid_SrcDataKeyPress(e.grid, x);
    editor::StGrid_SrcDataKeyPress(e.grid, digit);
    QCOMPARE(uint(x), uint('x'));
    QCOMPARE(uint(digit), uint('5'));
}

// ------------------------------------------------------------ value commits

void TestCellEntry::typedText_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");      // while typing
    // A double is enough for the expected values: those used, such as 2.5 and -1.25, are exact in
    // binary, so the exact comparison with the table is fair.
    QTest::addColumn<double>("committed");   // SrcTable after leaving
    QTest::addColumn<QString>("afterwards"); // the cell after leaving

    // The cell was committed as 7 and then emptied by the user.
    // clang-format off
    QTest::newRow("2.5") << "2.5" << "2,5" << 2.5 << "2,5";
    // The first point becomes a comma, giving "-1,"; after the 2 the cell holds "-1,2", so the
    // second point is swallowed and the 5 is appended, giving "-1,25".
    QTest::newRow("second point dropped") << "-1.2.5" << "-1,25" << -1.25 << "-1,25";
    // The second minus is swallowed, but the remaining "5-" is no number. On leaving, the table
    // keeps 7 and the cell gets "7" back.
    QTest::newRow("trailing minus") << "5--" << "5-" << 7.0 << "7";
    // A lone comma converts to 0. An accepted text is not rewritten, so the cell still shows the
    // comma.
    QTest::newRow("lone comma") << "," << "," << 0.0 << ",";
    QTest::newRow("lone minus") << "-" << "-" << 7.0 << "7";
    QTest::newRow("letters and blanks dropped") << "1a 2Ж+" << "12" << 12.0 << "12";
    QTest::newRow("backspace") << QString("123") + QChar(8) << "12" << 12.0 << "12";
    // An empty cell is neither committed nor restored: the table keeps 7 while the cell stays
    // blank until the next refresh.
    QTest::newRow("everything rubbed out") << QString("4") + QChar(8) << "" << 7.0 << "";
    QTest::newRow("Ctrl+V and Enter dropped") << QString("3") + QChar(22) + QChar(13) << "3" << 3.0 << "3";
    // clang-format on
}

void TestCellEntry::typedText()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(double, committed);
    QFETCH(QString, afterwards);

    Editor e;
    // A non-zero value is committed first, so that a refused text has something recognisable to
    // fall back to, distinct from the table's initial 0.
    e.leave(2, 1, "7");
    COMPARE_EXTENDED(Problem.SrcTable(1, 2), 7);

    e.select(2, 1);
    e.grid.setCell(2, 1, "");
    e.type(keys);
    // The text is checked before leaving too, which separates what the filter did from what the
    // commit did.
    QCOMPARE(e.text(2, 1), shown);
    e.select(3, 2);
    COMPARE_EXTENDED(Problem.SrcTable(1, 2), committed);
    QCOMPARE(e.text(2, 1), afterwards);
}

void TestCellEntry::valueCommit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("committed");
    QTest::addColumn<QString>("afterwards");

    // The cell was committed as -7. Texts here need not be typeable: text
    // that reaches a cell by any other way meets only the commit.
    // clang-format off
    QTest::newRow("2,5") << "2,5" << 2.5 << "2,5";
    QTest::newRow("-2,5") << "-2,5" << -2.5 << "-2,5";
    QTest::newRow(",5") << ",5" << 0.5 << ",5";
    QTest::newRow("5,") << "5," << 5.0 << "5,";
    QTest::newRow("lone comma") << "," << 0.0 << ",";
    QTest::newRow("leading zeros") << "007" << 7.0 << "007";
    QTest::newRow("exponent") << "1,5E3" << 1500.0 << "1,5E3";
    // Blanks around a number do not stop the conversion, and the cell keeps them, as it does any
    // accepted text.
    QTest::newRow("blanks around") << " 3 " << 3.0 << " 3 ";
    QTest::newRow("5-") << "5-" << -7.0 << "-7";
    QTest::newRow("lone minus") << "-" << -7.0 << "-7";
    QTest::newRow("minus in the middle") << "5-3" << -7.0 << "-7";
    QTest::newRow("two minuses") << "--5" << -7.0 << "-7";
    QTest::newRow("two commas") << "1,2,3" << -7.0 << "-7";
    // The conversion knows only the comma. Typed points work because the key filter turns them
    // into commas first.
    QTest::newRow("point is no separator") << "2.5" << -7.0 << "-7";
    QTest::newRow("letters") << "abc" << -7.0 << "-7";
    // The largest 80-bit value is about 1.19E4932, so this text overflows. It must be refused like
    // any other bad text rather than stored as infinity.
    QTest::newRow("beyond the range") << "1E5000" << -7.0 << "-7";
    QTest::newRow("beyond the range, negative") << "-1E5000" << -7.0 << "-7";
    QTest::newRow("empty stays empty") << "" << -7.0 << "";
    // clang-format on
}

void TestCellEntry::valueCommit()
{
    QFETCH(QString, text);
    QFETCH(double, committed);
    QFETCH(QString, afterwards);

    Editor e;
    e.leave(4, 2, "-7");
    COMPARE_EXTENDED(Problem.SrcTable(2, 4), -7);

    e.leave(4, 2, text.toStdString());
    COMPARE_EXTENDED(Problem.SrcTable(2, 4), committed);
    QCOMPARE(e.text(4, 2), afterwards);
}

void TestCellEntry::valueCommitAddressesItsElement_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");

    // m = 2, n = 4: grid columns 1..5 and rows 1..3 are value cells.
    // clang-format off
    QTest::newRow("first equation, X1") << 1 << 1;
    // An off-diagonal cell shows up a swap of row and column: grid (3, 1) must land in SrcTable(1,
    // 3). The row with column 1 and row 1 could not tell the difference.
    QTest::newRow("first equation, X3") << 3 << 1;
    QTest::newRow("second equation, X4") << 4 << 2;
    QTest::newRow("free term") << 5 << 1;
    QTest::newRow("objective row") << 2 << 3;
    QTest::newRow("value of L(x)") << 5 << 3;
    // clang-format on
}

void TestCellEntry::valueCommitAddressesItsElement()
{
    QFETCH(int, col);
    QFETCH(int, row);

    Editor e;
    e.leave(col, row, "9");
    // The whole table is scanned, not just the 3 by 5 part in use, so a stray write anywhere in it
    // is found.
    for (int r = 1; r <= state::SimplexTable::rows; ++r)
        for (int c = 1; c <= state::SimplexTable::cols; ++c) {
            const Extended expected = (r == row && c == col) ? 9 : 0;
            if (Problem.SrcTable(r, c) != expected)
                QFAIL(qPrintable(QString("SrcTable[%1, %2] = %3").arg(r).arg(c).arg(show(Problem.SrcTable(r, c)))));
        }
    // Value commits must leave the basis alone: rows 1 and 2 keep their starting variables and the
    // rest of the array stays 0.
    for (int r = 1; r <= state::BasisArray::last; ++r)
        QCOMPARE(Problem.Basis[r], r <= 2 ? r : 0);
}

// ------------------------------------------------------------ basis commits

void TestCellEntry::basisCommit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("basis");
    QTest::addColumn<QString>("afterwards");

    // Row 1 of m = 2 had X2 committed.
    // clang-format off
    QTest::newRow("X3") << "X3" << 4 << 3 << "X3";
    QTest::newRow("x3") << "x3" << 4 << 3 << "x3";
    QTest::newRow("X03") << "X03" << 4 << 3 << "X03";
    QTest::newRow("X1") << "X1" << 4 << 1 << "X1";
    QTest::newRow("X4 = n") << "X4" << 4 << 4 << "X4";
    QTest::newRow("X101 = n") << "X101" << 101 << 101 << "X101";
    // What follows the first X is read as a number, and a further x at its front marks it as
    // hexadecimal. The text "Xx3" thus gives "x3", which is 3.
    QTest::newRow("Xx3, hexadecimal") << "Xx3" << 4 << 3 << "Xx3";
    QTest::newRow("xx3, hexadecimal") << "xx3" << 4 << 3 << "xx3";
    QTest::newRow("X0x3, hexadecimal") << "X0x3" << 4 << 3 << "X0x3";
    // Hexadecimal 10 is 16, so with n = 16 this is the last valid variable. With n = 15, two rows
    // below, the same text is one too large and the label goes back to X2.
    QTest::newRow("XX10, n = 16") << "XX10" << 16 << 16 << "XX10";
    QTest::newRow("XX10, n = 20") << "XX10" << 20 << 16 << "XX10";
    QTest::newRow("XX10, n = 15") << "XX10" << 15 << 2 << "X2";
    // Variables are numbered from 1, so 0 is refused just as n + 1 is.
    QTest::newRow("X0") << "X0" << 4 << 2 << "X2";
    QTest::newRow("lone X") << "X" << 4 << 2 << "X2";
    QTest::newRow("lone x") << "x" << 4 << 2 << "X2";
    QTest::newRow("X5, n = 4") << "X5" << 4 << 2 << "X2";
    QTest::newRow("X102, n = 101") << "X102" << 101 << 2 << "X2";
    QTest::newRow("3X") << "3X" << 4 << 2 << "X2";
    QTest::newRow("xX3: the X comes second") << "xX3" << 4 << 2 << "X2";
    QTest::newRow("no letter") << "3" << 4 << 2 << "X2";
    QTest::newRow("X-1") << "X-1" << 4 << 2 << "X2";
    QTest::newRow("X3,") << "X3," << 4 << 2 << "X2";
    QTest::newRow("Cyrillic Kha") << "Х3" << 4 << 2 << "X2";
    QTest::newRow("decimal beyond 32 bits") << "X99999999999" << 101 << 2 << "X2";
    // Hexadecimal 100000003 is 2^32 + 3. Cut to 32 bits it would become 3, a valid variable, so
    // this row catches a conversion that truncates instead of refusing.
    QTest::newRow("nine hex digits") << "XX100000003" << 101 << 2 << "X2";
    // As with values, an empty label is left empty and the committed variable stays.
    QTest::newRow("empty stays empty") << "" << 4 << 2 << "";
    // clang-format on
}

void TestCellEntry::basisCommit()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(int, basis);
    QFETCH(QString, afterwards);

    Editor e(2, n);
    e.leave(0, 1, "X2");
    // Row 2 already holds X2, so this commit also shows that a variable named in two rows is
    // accepted here. The commit checks a label against n, not against the other rows.
    QCOMPARE(Problem.Basis[1], 2);

    e.leave(0, 1, text.toStdString());
    QCOMPARE(Problem.Basis[1], basis);
    QCOMPARE(e.text(0, 1), afterwards);
    QCOMPARE(Problem.Basis[2], 2); // the other row is left alone
    QCOMPARE(e.text(0, 2), QString("X2"));
}

void TestCellEntry::objectiveLabelNeverCommitted()
{
    Editor e;
    // Leaving "L(x)" as it is: were it read as a basis name, it would be
    // replaced by a label.
    e.select(0, 3);
    // The pending cell is now the "L(x)" label, and this selection is the moment at which it would
    // be committed.
    e.select(1, 1);
    QCOMPARE(e.text(0, 3), QString("L(x)"));

    // Not even a valid name is taken from it.
    e.leave(0, 3, "X4");
    // With m = 2 the second selection inside leave() is this same cell, so the text is offered for
    // a commit. It is neither stored nor replaced: Basis[3] stays 0 and the cell keeps "X4".
    QCOMPARE(Problem.Basis[3], 0);
    QCOMPARE(e.text(0, 3), QString("X4"));
    QCOMPARE(Problem.Basis[1], 1);
    QCOMPARE(Problem.Basis[2], 2);
}

// --------------------------------------------------------- editing switch

void TestCellEntry::editingSwitch_data()
{
    // clang-format off
    QTest::addColumn<int>("m");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("editing");

    for (bool locked : {false, true}) {
        const QByteArray tag = locked ? "locked, " : "";
        // A locked input switches editing off for every cell below, while the "L(x)" label is off
        // in both states.
        const bool on = !locked;
        QTest::newRow(tag + "L(x) label") << 2 << locked << 0 << 3 << false;
        QTest::newRow(tag + "L(x) label, m = 5") << 5 << locked << 0 << 6 << false;
        QTest::newRow(tag + "objective coefficient") << 2 << locked << 1 << 3 << on;
        QTest::newRow(tag + "last basis label") << 2 << locked << 0 << 2 << on;
        // Row 3 is the objective row when m = 2 but an ordinary basis row when m = 5. Together
        // with the row for the label at 6, this shows that the test is against m + 1, not a fixed
        // row.
        QTest::newRow(tag + "basis label of row 3, m = 5") << 5 << locked << 0 << 3 << on;
        QTest::newRow(tag + "first basis label") << 2 << locked << 0 << 1 << on;
        QTest::newRow(tag + "value cell") << 2 << locked << 2 << 1 << on;
        QTest::newRow(tag + "free term") << 2 << locked << 5 << 2 << on;
        // An address outside the grid is treated like an ordinary cell, so only the lock decides.
        QTest::newRow(tag + "no cell (-1, -1)") << 2 << locked << -1 << -1 << on;
    }
    // clang-format on
}

void TestCellEntry::editingSwitch()
{
    QFETCH(int, m);
    QFETCH(bool, locked);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, editing);

    // Both starting values are tried because the handler must leave canSelect as it finds it; it
    // controls editing, not whether the cell may be selected.
    for (bool canSelect : {true, false}) {
        Editor e(m, 6);
        Problem.InputLocked = locked;
        // Editing starts at the opposite of the expected state, so the check passes only if the
        // handler really sets it.
        e.grid.setEditing(!editing);
        bool allowed = canSelect;
        editor::StGrid_SrcDataSelectCell(e.grid, col, row, allowed);
        QCOMPARE(e.grid.editing(), editing);
        QCOMPARE(allowed, canSelect);
        QCOMPARE(Problem.LastCol, col);
        QCOMPARE(Problem.LastRow, row);
    }
}

void TestCellEntry::commitsRunWhileLocked()
{
    Editor e;
    // This commit happens before the lock and gives the table a 1, which the later 3.5 must
    // replace.
    e.leave(2, 1, "1");
    Problem.InputLocked = true;

    // A text the user could not have typed now (say, written while unlocked
    // and never left) is still committed; editing stays off throughout.
    e.select(2, 1);
    e.grid.setCell(2, 1, "3,5");
    e.select(0, 1);
    COMPARE_EXTENDED(Problem.SrcTable(1, 2), 3.5);
    QVERIFY(!e.grid.editing());

    // An invalid value text is restored as usual.
    e.select(1, 1);
    e.grid.setCell(1, 1, "1,2,");
    e.select(0, 2);
    // Nothing was ever committed to this cell, so the refused "1,2," gives way to the table's
    // initial 0.
    QCOMPARE(e.text(1, 1), QString("0"));
    QVERIFY(!e.grid.editing());
}

// While the input is locked a search owns Basis: no label is committed into
// it, and none is rewritten from it (that would show the search's variable).
void TestCellEntry::noBasisCommitWhileLocked_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("byExit");

    // clang-format off
    QTest::newRow("valid name, left by a selection") << "X4" << false;
    QTest::newRow("valid name, left by the exit") << "X4" << true;
    QTest::newRow("invalid name, left by a selection") << "X9" << false;
    QTest::newRow("invalid name, left by the exit") << "X9" << true;
    // clang-format on
}

void TestCellEntry::noBasisCommitWhileLocked()
{
    QFETCH(QString, label);
    QFETCH(bool, byExit);

    Editor e;
    Problem.InputLocked = true;
    Problem.Basis[2] = 3; // the search has entered X3 in row 2
    e.select(0, 2);
    // X4 is valid and X9 is beyond n = 4. Under the lock neither may touch Basis or be rewritten,
    // so both must still be on show afterwards.
    e.grid.setCell(0, 2, label.toStdString());
    if (byExit)
        e.exit();
    else
        e.select(1, 1);
    QCOMPARE(Problem.Basis[2], 3);
    QCOMPARE(e.text(0, 2), label);

    // Unlocked, the same departure commits (or restores) again.
    Problem.InputLocked = false;
    e.select(0, 2);
    // The cell still holds the text written under the lock. X4 is now committed as 4; X9 is
    // refused and replaced by a label made from Basis[2], which is 3, hence "X3".
    e.select(1, 1);
    QCOMPARE(Problem.Basis[2], label == "X4" ? 4 : 3);
    QCOMPARE(e.text(0, 2), label == "X4" ? label : QString("X3"));
}

// ---------------------------------------------------- enter, select, exit

void TestCellEntry::pendingCellFollowsEvents()
{
    Editor e;
    e.grid.setCurrent(3, 2);
    // The current cell was set without a selection, so only the enter handler can have recorded it
    // as pending.
    e.enter();
    QCOMPARE(Problem.LastCol, 3);
    QCOMPARE(Problem.LastRow, 2);

    e.select(0, 1);
    QCOMPARE(Problem.LastCol, 0);
    QCOMPARE(Problem.LastRow, 1);

    // Editing is switched off by hand so that the last check shows the exit switching it on again.
    e.grid.setEditing(false);
    e.exit();
    QCOMPARE(Problem.LastCol, -1);
    QCOMPARE(Problem.LastRow, -1);
    QVERIFY(e.grid.editing()); // editing comes back when the grid is left
}

void TestCellEntry::clickOnCurrentCellCommitsIt()
{
    Editor e;
    e.select(2, 2);
    e.grid.setCell(2, 2, "");
    e.type("6.25");
    // Selecting the cell that is already pending must still commit its text, and must leave it
    // pending so that later typing is committed as well.
    e.select(2, 2);
    COMPARE_EXTENDED(Problem.SrcTable(2, 2), 6.25);
    QCOMPARE(Problem.LastCol, 2);
    QCOMPARE(Problem.LastRow, 2);
    QCOMPARE(e.text(2, 2), QString("6,25"));
}

void TestCellEntry::enterThenExitCommitsCurrentCell_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("value cell") << false << 2 << 1 << "4,5";
    QTest::newRow("basis label") << false << 0 << 2 << "X4";
    // Only a value cell is tried under the lock, since labels are not committed then;
    // noBasisCommitWhileLocked covers those.
    QTest::newRow("locked, value cell") << true << 2 << 1 << "4,5";
    // clang-format on
}

void TestCellEntry::enterThenExitCommitsCurrentCell()
{
    QFETCH(bool, locked);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, text);

    Editor e;
    Problem.InputLocked = locked;
    e.grid.setEditing(false);
    // Setting the current cell directly leaves nothing pending, so the commit below depends on
    // enter() recording the cell before exit() runs.
    e.grid.setCurrent(col, row);
    e.grid.setCell(col, row, text.toStdString());

    e.enter();
    e.exit();
    if (col == 0)
        QCOMPARE(Problem.Basis[row], 4);
    else
        COMPARE_EXTENDED(Problem.SrcTable(row, col), 4.5);
    QCOMPARE(e.text(col, row), text);
    // Leaving the grid brings editing back only while the input is unlocked.
    QCOMPARE(e.grid.editing(), !locked);
    QCOMPARE(Problem.LastCol, -1);
    QCOMPARE(Problem.LastRow, -1);
}

// Entering switches editing off where a selection of the current cell would
// (leaving switched it on, and the current cell may be the "L(x)" label), and
// never switches it on: after New it stays off until a cell is selected.
void TestCellEntry::enterSetsEditingForCurrentCell_data()
{
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("allowed"); // what a selection of the cell would set

    // clang-format off
    QTest::newRow("L(x) label") << false << 0 << 3 << false;
    QTest::newRow("value cell") << false << 2 << 1 << true;
    QTest::newRow("basis label") << false << 0 << 1 << true;
    QTest::newRow("objective coefficient") << false << 4 << 3 << true;
    QTest::newRow("locked, value cell") << true << 2 << 1 << false;
    QTest::newRow("locked, L(x) label") << true << 0 << 3 << false;
    // clang-format on
}

void TestCellEntry::enterSetsEditingForCurrentCell()
{
    QFETCH(bool, locked);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(bool, allowed);

    for (bool before : {false, true}) {
        Editor e;
        Problem.InputLocked = locked;
        e.grid.setCurrent(col, row);
        e.grid.setEditing(before);
        e.enter();
        // Editing survives only if it was on and the cell permits it. A value cell entered with
        // editing off stays off, whereas a selection of the same cell would switch it on.
        QCOMPARE(e.grid.editing(), before && allowed);
        QCOMPARE(Problem.LastCol, col);
        QCOMPARE(Problem.LastRow, row);
    }
}

void TestCellEntry::exitWithNothingPendingChangesNothing()
{
    Editor e;
    e.grid.setCurrent(2, 1);
    // Both texts are invalid on purpose: had either cell been taken for pending, the exit would
    // have replaced it with the committed value or label.
    e.grid.setCell(2, 1, "abc");
    e.grid.setCell(0, 1, "X9");
    e.exit();
    QCOMPARE(e.text(2, 1), QString("abc"));
    QCOMPARE(e.text(0, 1), QString("X9"));
    COMPARE_EXTENDED(Problem.SrcTable(1, 2), 0);
    QCOMPARE(Problem.Basis[1], 1);

    // A second exit in a row is as harmless.
    e.exit();
    QCOMPARE(Problem.LastRow, -1);
    QCOMPARE(e.text(2, 1), QString("abc"));
}

// ------------------------------------------------------ precision, range

void TestCellEntry::seventeenDigitsRoundedAfterRefresh()
{
    Editor e;
    e.leave(2, 1, "1,2345678901234567");
    const Extended typed = Problem.SrcTable(1, 2);
    // The commit must keep all that the conversion yields, with no rounding through double or
    // through the shown text.
    COMPARE_EXTENDED(typed, *state::textToNumber("1,2345678901234567"));
    QCOMPARE(e.text(2, 1), QString("1,2345678901234567"));

    // Leaving it again before a refresh keeps all the digits.
    e.select(2, 1);
    // The cell still holds the typed text, so committing it a second time gives the same value.
    e.select(1, 1);
    COMPARE_EXTENDED(Problem.SrcTable(1, 2), typed);

    e.refresh();
    // A refresh shows 15 significant digits, so 1,2345678901234567 appears as 1,23456789012346.
    QCOMPARE(e.text(2, 1), QString("1,23456789012346"));
    // Merely visiting the cell now commits the shorter text, and the table value changes although
    // nothing was typed. Any code that refreshes the grid has this effect on later visits.
    e.select(2, 1);
    e.select(1, 1);
    const Extended rounded = Problem.SrcTable(1, 2);
    COMPARE_EXTENDED(rounded, *state::textToNumber("1,23456789012346"));
    QVERIFY(rounded != typed);
}

void TestCellEntry::denormalAcceptedAndShownAsZero()
{
    Editor e;
    e.leave(3, 2, "1E-4940");
    const Extended x = Problem.SrcTable(2, 3);
    // The smallest normal 80-bit value is about 3.4E-4932, so 1E-4940 is stored as a denormal. It
    // must be kept rather than refused or flushed to 0.
    QVERIFY2(x > 0 && x < std::numeric_limits<Extended>::min(), show(x));
    QCOMPARE(e.text(3, 2), QString("1E-4940"));

    e.refresh();
    QCOMPARE(e.text(3, 2), QString("0"));
    e.select(3, 2);
    // The visit commits the shown "0", so the tiny value is replaced by a true zero, just as extra
    // digits are lost in the test above.
    e.exit();
    COMPARE_EXTENDED(Problem.SrcTable(2, 3), 0);
}

void TestCellEntry::pendingCellOutsideTableRaisesRangeError_data()
{
    QTest::addColumn<int>("lastCol");
    QTest::addColumn<int>("lastRow");

    // clang-format off
    QTest::newRow("row 102") << 1 << 102;
    QTest::newRow("column 103") << 1 << 103;
    QTest::newRow("both") << 103 << 102;
    // clang-format on
}

void TestCellEntry::pendingCellOutsideTableRaisesRangeError()
{
    QFETCH(int, lastCol);
    QFETCH(int, lastRow);

    // A grid larger than the tables, holding a text at the stale address:
    // the commit must stop at the table's bounds, not write past them.
    Editor e(100, 101);
    // The fake grid is enlarged so that the stale address is a real cell holding a valid number.
    // The error must then come from the table's bounds and not from the grid.
    e.grid.setColCount(110);
    e.grid.setRowCount(110);
    e.grid.setCell(lastCol, lastRow, "5");
    // The address is planted directly, as a selection would have gone through the handler under
    // test.
    Problem.LastCol = lastCol;
    Problem.LastRow = lastRow;

    bool canSelect = true;
    QVERIFY_THROWS_EXCEPTION(state::RangeError, editor::StGrid_SrcDataSelectCell(e.grid, 1, 1, canSelect));
    // The table must be all zeros after the error: the 5 must not have landed in another element
    // through a wrapped index.
    for (int r = 1; r <= state::SimplexTable::rows; ++r)
        for (int c = 1; c <= state::SimplexTable::cols; ++c)
            if (Problem.SrcTable(r, c) != 0) QFAIL(qPrintable(QString("SrcTable[%1, %2] written").arg(r).arg(c)));
    // The exception leaves the handler before the cell could be rewritten.
    QCOMPARE(e.text(lastCol, lastRow), QString("5"));
}

// ---------------------------------------------------------------- paste

namespace {

// Rows by '\n', cells by '\t'.
std::vector<std::vector<std::string>> rowsOf(const QString &clip)
{
    // Splitting keeps empty parts, so a blank line becomes a row with one empty cell and still
    // uses up a grid row. "1\t\t3\n\n4" gives rows of 3, 1 and 1 cells.
    std::vector<std::vector<std::string>> rows;
    for (const QString &line : clip.split(QLatin1Char('\n'))) {
        std::vector<std::string> row;
        for (const QString &cell : line.split(QLatin1Char('\t')))
            row.push_back(cell.toStdString());
        rows.push_back(row);
    }
    return rows;
}

} // namespace

void TestCellEntry::paste_data()
{
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("shown"); // rows 1..3 of m = 2, n = 4 afterwards
    // The three counts need not add up to the number of pasted cells: empty cells, skipped titles
    // and an "L(x)" put onto its own label appear in none of them.
    QTest::addColumn<int>("taken");
    QTest::addColumn<int>("refused");
    QTest::addColumn<int>("cutOff");

    // clang-format off
    QTest::newRow("a point as the typed comma") << "2.5\t-1\n1e3\t,5" << 1 << 1 << QStringList{"X1|2,5|-1|0|0|0", "X2|1e3|,5|0|0|0", "L(x)|0|0|0|0|0"} << 4 << 0 << 0;
    // Pasted text loses its outer blanks, so " 8 " is shown as "8", whereas a cell committed
    // directly keeps them.
    QTest::newRow("a text that does not convert keeps the committed value") << "7\tabc\t5-\t 8 " << 2 << 3 << QStringList{"X1|0|0|0|0|0", "X2|0|0|0|0|0", "L(x)|0|7|0|0|8"} << 2 << 2 << 0;
    // From (4, 2) only columns 4..5 and rows 2..3 are left, so 1, 2, 4 and 5 fit, while 3, 6, 7, 8
    // and 9 are cut off.
    QTest::newRow("cut off on the right and below") << "1\t2\t3\n4\t5\t6\n7\t8\t9" << 4 << 2 << QStringList{"X1|0|0|0|0|0", "X2|0|0|0|1|2", "L(x)|0|0|0|4|5"} << 4 << 0 << 5;
    // Six cells are pasted but five are taken: "L(x)" on its own label changes nothing and is not
    // counted as refused either.
    QTest::newRow("basis labels when it starts in the label column") << "X2\t1\nx1\t2\nL(x)\t3" << 0 << 1 << QStringList{"X2|1|0|0|0|0", "x1|2|0|0|0|0", "L(x)|3|0|0|0|0"} << 5 << 0 << 0;
    QTest::newRow("a bad label gets the committed one back") << "X5\t1\nX02" << 0 << 1 << QStringList{"X1|1|0|0|0|0", "X02|0|0|0|0|0", "L(x)|0|0|0|0|0"} << 2 << 1 << 0;
    QTest::newRow("the L(x) label takes nothing") << "Y\t9" << 0 << 3 << QStringList{"X1|0|0|0|0|0", "X2|0|0|0|0|0", "L(x)|9|0|0|0|0"} << 1 << 1 << 0;
    QTest::newRow("a value column start never reaches the labels") << "X2\t1" << 1 << 1 << QStringList{"X1|0|1|0|0|0", "X2|0|0|0|0|0", "L(x)|0|0|0|0|0"} << 1 << 1 << 0;
    // The title line uses up no grid row: the data line after it lands in row 1, where the paste
    // starts, and only its six cells are counted.
    QTest::newRow("the grid's own titles are skipped") << "\tX1\tX2\tX3\tX4\tb\nX2\t1\t2\t3\t4\t5" << 0 << 1 << QStringList{"X2|1|2|3|4|5", "X2|0|0|0|0|0", "L(x)|0|0|0|0|0"} << 6 << 0 << 0;
    // The blank second line is not counted but keeps its place, so the 4 lands in row 3.
    QTest::newRow("empty cells leave theirs") << "1\t\t3\n\n4" << 1 << 1 << QStringList{"X1|1|0|3|0|0", "X2|0|0|0|0|0", "L(x)|4|0|0|0|0"} << 3 << 0 << 0;
    // clang-format on
}

// Every cell shows what the data says, and every value and label shown is
// the one committed: the paste went through the commit, not around it.
void TestCellEntry::paste()
{
    QFETCH(QString, clip);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QStringList, shown);
    QFETCH(int, taken);
    QFETCH(int, refused);
    QFETCH(int, cutOff);

    Editor e;
    const editor::PasteOutcome outcome = editor::pasteCells(e.grid, rowsOf(clip), col, row);
    QCOMPARE(outcome.taken, taken);
    QCOMPARE(int(outcome.refused.size()), refused);
    QCOMPARE(int(outcome.cutOff.size()), cutOff);
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c = 0; c <= 5; ++c)
            cells << e.text(c, r);
        QCOMPARE(cells.join(QLatin1Char('|')), shown[r - 1]);
        for (int c = 1; c <= 5; ++c)
            COMPARE_EXTENDED(Problem.SrcTable(r, c), *state::textToNumber(e.grid.cell(c, r)));
    }
    // The label loses its leading letter before conversion, so "X02" is compared as 2. Row 3 is
    // left out because the objective row has no basis variable.
    for (int r = 1; r <= 2; ++r)
        QCOMPARE(Problem.Basis[r], *state::textToInteger(e.grid.cell(0, r).substr(1)));
    // No cell became pending.
    QCOMPARE(Problem.LastCol, -1);
}

void TestCellEntry::pasteSummary()
{
    Editor e;
    // Pasted at (1, 2), each line has room for five cells. The five letters a..e are refused, 1..5
    // are taken in the objective row, and f, g, h, 6, 7, 8 fall off the right edge.
    QString clip = QStringLiteral("a\tb\tc\td\te\tf\tg\th\n1\t2\t3\t4\t5\t6\t7\t8");
    const editor::PasteOutcome outcome = editor::pasteCells(e.grid, rowsOf(clip), 1, 2);
    // Each list names at most five entries and then says how many more there are, so the sixth
    // cut-off cell appears only as "1" at the end. Lines are separated by a carriage return, not a
    // newline.
    QCOMPARE(QString::fromStdString(editor::pasteSummary(outcome, e.grid)),
             QStringLiteral("Вставлено клітинок: 5.\r"
                            "Не прийнято (лишилося попереднє значення): 5:\r"
                            "    X1 у рядку 2: «a»\r    X2 у рядку 2: «b»\r    X3 у рядку 2: «c»\r"
                            "    X4 у рядку 2: «d»\r    b у рядку 2: «e»\r"
                            "За межами таблиці (не вставлено): 6:\r    «f», «g», «h», «6», «7» … та ще 1"));
    // This start is the "L(x)" label, so the six letters cover columns 0..5 of the last row and
    // are all refused, and the 9 falls below the table. It also covers the wording for column 0,
    // the objective row, and a count of 0 taken.
    const editor::PasteOutcome two = editor::pasteCells(e.grid, rowsOf(QStringLiteral("x\ty\tz\tw\tv\tu\n9")), 0, 3);
    QCOMPARE(QString::fromStdString(editor::pasteSummary(two, e.grid)),
             QStringLiteral("Вставлено клітинок: 0.\r"
                            "Не прийнято (лишилося попереднє значення): 6:\r"
                            "    базис у рядку L(x): «x»\r    X1 у рядку L(x): «y»\r    X2 у рядку L(x): «z»\r"
                            "    X3 у рядку L(x): «w»\r    X4 у рядку L(x): «v»\r    … та ще 1\r"
                            "За межами таблиці (не вставлено): 1:\r    «9»"));
}

// No application object is created; the handlers run on the fake grid and need neither an event
// loop nor a window.
QTEST_APPLESS_MAIN(TestCellEntry)
#include "test_cellentry.moc"
