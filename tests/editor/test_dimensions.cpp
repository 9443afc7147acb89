// The table dimensions against a plain grid and spin edit: the row and column
// exchanges, the corrections and their nested change events, the labels,
// headers and the refresh of the value cells.
#include <QtTest>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "editor/Dimensions.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"
#include "support/FakeControls.h"

using state::Problem;

namespace {

// The main window's pair of spin edits and grids, wired as the window wires them.
struct Window {
    fake::Grid src, results;
    fake::Spin spinM{1, 100, 2}, spinN{2, 101, 4};
    int mChanges = 0, nChanges = 0;

    Window()
    {
        results.setRowCount(2);
        spinM.onChange = [this] {
            ++mChanges;
            editor::SpinEdit_mChange(src, spinM);
        };
        spinN.onChange = [this] {
            ++nChanges;
            editor::SpinEdit_nChange(src, results, spinN);
        };
        editor::FormCreate(src, results, spinM, spinN);
    }

    void setM(int m) { spinM.setText(std::to_string(m)); }
    void setN(int n) { spinN.setText(std::to_string(n)); }
    // m and n one step at a time, as the arrows change them.
    void stepM(int to)
    {
        while (Problem.EquationCount != to)
            setM(Problem.EquationCount + (to > Problem.EquationCount ? 1 : -1));
    }
    void stepN(int to)
    {
        while (Problem.VariableCount != to)
            setN(Problem.VariableCount + (to > Problem.VariableCount ? 1 : -1));
    }
};

// Distinct values: equation r, column c holds r*1000 + c.
void fillUsedPart()
{
    for (int r = 1; r <= Problem.EquationCount + 1; ++r)
        for (int c = 1; c <= Problem.VariableCount + 1; ++c)
            Problem.SrcTable(r, c) = r * 1000 + c;
}

// Every value cell, label and header shows the problem state: "" when they
// do, else the first that does not.
std::string gridDifference(const fake::Grid &g, const fake::Grid &results)
{
    const int m = Problem.EquationCount, n = Problem.VariableCount;
    const auto at = [](const char *what, int col, int row) {
        return std::string(what) + " (" + std::to_string(col) + ", " + std::to_string(row) + ")";
    };
    if (g.rowCount() != m + 2 || g.colCount() != n + 2 || results.colCount() != n + 2)
        return "grid sizes " + std::to_string(g.colCount()) + " x " + std::to_string(g.rowCount()) + " and "
               + std::to_string(results.colCount()) + " columns for m = " + std::to_string(m)
               + ", n = " + std::to_string(n);
    for (int c = 1; c <= n + 1; ++c) {
        const std::string header = c <= n ? state::variableName(c) : "b";
        if (g.cell(c, 0) != header) return at("source header", c, 0) + " is " + g.cell(c, 0);
        if (results.cell(c, 0) != header) return at("results header", c, 0) + " is " + results.cell(c, 0);
    }
    if (g.cell(0, m + 1) != "L(x)") return at("label", 0, m + 1) + " is " + g.cell(0, m + 1);
    for (int r = 1; r <= m + 1; ++r)
        for (int c = 1; c <= n + 1; ++c)
            if (g.cell(c, r) != state::numberToText(Problem.SrcTable(r, c)))
                return at("cell", c, r) + " shows " + g.cell(c, r) + " for "
                       + state::numberToText(Problem.SrcTable(r, c));
    return {};
}

#define VERIFY_GRID_SHOWS_STATE(g, results)                                                                            \
    do {                                                                                                               \
        const std::string d_ = gridDifference((g), (results));                                                         \
        QVERIFY2(d_.empty(), d_.c_str());                                                                              \
    } while (false)

} // namespace

class TestDimensions : public QObject {
    Q_OBJECT

private slots:
    void init() { Problem.reset(); }

    void startState()
    {
        Window w;
        QCOMPARE(Problem.EquationCount, 2);
        QCOMPARE(Problem.VariableCount, 4);
        QCOMPARE(w.src.rowCount(), 4);
        QCOMPARE(w.src.colCount(), 6);
        QCOMPARE(w.results.colCount(), 6);
        QCOMPARE(w.results.rowCount(), 2);
        QCOMPARE(w.src.widths.at(0), 100);
        QCOMPARE(w.results.widths.at(0), 100);
        QCOMPARE(w.src.cell(0, 0), std::string());
        QCOMPARE(w.results.cell(0, 0), std::string());
        QCOMPARE(w.src.cell(0, 1), std::string("X1"));
        QCOMPARE(w.src.cell(0, 2), std::string("X2"));
        QCOMPARE(w.src.cell(0, 3), std::string("L(x)"));
        const char *headers[] = {"", "X1", "X2", "X3", "X4", "b"};
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(w.src.cell(c, 0), std::string(headers[c]));
            QCOMPARE(w.results.cell(c, 0), std::string(headers[c]));
        }
        int zeros = 0;
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 5; ++c)
                zeros += w.src.cell(c, r) == "0";
        QCOMPARE(zeros, 15);
        QCOMPARE(Problem.Basis[1], 1);
        QCOMPARE(Problem.Basis[2], 2);
        QCOMPARE(Problem.LastRow, -1);
        QCOMPARE(Problem.LastCol, -1);
        QCOMPARE(Problem.ResultRow, 0);
        QCOMPARE(Problem.InputLocked, false);
        // No change event is raised by the creation itself.
        QCOMPARE(w.mChanges + w.nChanges, 0);
    }

    void creationResetsWhatAnEarlierSessionLeft()
    {
        Problem.LastRow = 3;
        Problem.LastCol = 2;
        Problem.ResultRow = 9;
        Problem.InputLocked = true;
        Problem.SrcTable(2, 3) = 7;
        Window w;
        QCOMPARE(Problem.LastRow, -1);
        QCOMPARE(Problem.LastCol, -1);
        QCOMPARE(Problem.ResultRow, 0);
        QCOMPARE(Problem.InputLocked, false);
        QCOMPARE(Problem.SrcTable(2, 3), state::Extended(0));
        QCOMPARE(w.src.cell(3, 2), std::string("0"));
    }

    void raisingMOnAFreshTableMovesTheObjectiveRow()
    {
        Window w;
        for (int c = 1; c <= 5; ++c)
            Problem.SrcTable(3, c) = 10 + c;
        w.setM(3);
        QCOMPARE(Problem.EquationCount, 3);
        QCOMPARE(Problem.Basis[3], 3);
        QCOMPARE(w.src.cell(0, 3), std::string("X3"));
        QCOMPARE(w.src.cell(0, 4), std::string("L(x)"));
        for (int c = 1; c <= 5; ++c) {
            QCOMPARE(Problem.SrcTable(3, c), state::Extended(0));
            QCOMPARE(Problem.SrcTable(4, c), state::Extended(10 + c));
        }
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
    }

    // Rows and columns that drop out stay stored and come back.
    void storedRowsAndColumnsComeBack_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("down");
        // clang-format off
        QTest::newRow("m 3 -> 2 -> 3") << true << 3 << 2;
        QTest::newRow("m 5 -> 1 -> 5 step by step") << true << 5 << 1;
        QTest::newRow("n 4 -> 3 -> 4") << false << 4 << 3;
        QTest::newRow("n 8 -> 3 -> 8 step by step") << false << 8 << 3;
        // clang-format on
    }
    void storedRowsAndColumnsComeBack()
    {
        QFETCH(bool, rows);
        QFETCH(int, from);
        QFETCH(int, down);
        Window w;
        if (rows) {
            w.setN(from + 3);
            w.stepM(from);
        } else {
            w.stepN(from);
        }
        fillUsedPart();
        const int relabelled = rows ? from : 2;
        Problem.Basis[relabelled] = 1; // a basis other than its row number
        w.src.setCell(0, 1, "x1");     // an uncommitted spelling
        const state::SimplexTable before = Problem.SrcTable;
        rows ? w.stepM(down) : w.stepN(down);
        if (rows) {
            // The objective row is last and the removed equations lie stored below it.
            for (int c = 1; c <= Problem.VariableCount + 1; ++c)
                QCOMPARE(Problem.SrcTable(down + 1, c), before(from + 1, c));
        } else {
            for (int r = 1; r <= Problem.EquationCount + 1; ++r)
                QCOMPARE(Problem.SrcTable(r, down + 1), before(r, from + 1));
        }
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
        rows ? w.stepM(from) : w.stepN(from);
        for (int r = 1; r <= 101; ++r)
            for (int c = 1; c <= 102; ++c)
                QCOMPARE(Problem.SrcTable(r, c), before(r, c));
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
        QCOMPARE(Problem.Basis[relabelled], 1);
        QCOMPARE(w.src.cell(0, 1), std::string(rows ? "X1" : "x1"));
    }

    // A value out of range or in conflict with the other count is corrected
    // and written back; the nested change makes the change, the outer one
    // repeats it without moving anything again.
    void corrections_data()
    {
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("changeM");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("expectedM");
        QTest::addColumn<int>("expectedN");
        QTest::addColumn<int>("changeEvents");
        // clang-format off
        QTest::newRow("m raised to n") << 3 << 4 << true << "4" << 3 << 4 << 2;
        QTest::newRow("m jumps past n") << 3 << 6 << true << "60" << 5 << 6 << 2;
        QTest::newRow("m below 1") << 3 << 6 << true << "0" << 1 << 6 << 2;
        QTest::newRow("m above 100, n 101") << 3 << 101 << true << "101" << 100 << 101 << 2;
        QTest::newRow("n lowered to m") << 3 << 4 << false << "3" << 3 << 4 << 2;
        QTest::newRow("n jumps below m") << 5 << 8 << false << "3" << 5 << 6 << 2;
        QTest::newRow("n below 2, m 1") << 1 << 5 << false << "1" << 1 << 2 << 2;
        QTest::newRow("n above 101") << 3 << 6 << false << "102" << 3 << 101 << 2;
        // A bound is not compared with the other count, so the nested run
        // corrects it once more; every level ends with the control's value.
        QTest::newRow("m above 100, n 6") << 3 << 6 << true << "250" << 5 << 6 << 3;
        QTest::newRow("n below 2, m 3") << 3 << 6 << false << "0" << 3 << 4 << 3;
        // clang-format on
    }
    void corrections()
    {
        QFETCH(int, m);
        QFETCH(int, n);
        QFETCH(bool, changeM);
        QFETCH(QString, typed);
        QFETCH(int, expectedM);
        QFETCH(int, expectedN);
        QFETCH(int, changeEvents);
        Window w;
        w.stepN(n);
        w.stepM(m);
        fillUsedPart();
        w.src.setCell(2, 1, "edited");
        w.src.setCell(0, 1, "x1");
        const state::SimplexTable before = Problem.SrcTable;
        const int outerBefore = changeM ? w.mChanges : w.nChanges;

        changeM ? w.spinM.setText(typed.toStdString()) : w.spinN.setText(typed.toStdString());

        QCOMPARE(Problem.EquationCount, expectedM);
        QCOMPARE(Problem.VariableCount, expectedN);
        QCOMPARE((changeM ? w.spinM : w.spinN).text(), std::to_string(changeM ? expectedM : expectedN));
        // The typed change and the nested ones raised by the write-backs.
        QCOMPARE((changeM ? w.mChanges : w.nChanges) - outerBefore, changeEvents);
        // Exactly one exchange happened: the one between the old and the new last row or column.
        state::SimplexTable expected = before;
        if (changeM)
            for (int c = 1; c <= n + 1; ++c)
                std::swap(expected(expectedM + 1, c), expected(m + 1, c));
        else
            for (int r = 1; r <= m + 1; ++r)
                std::swap(expected(r, expectedN + 1), expected(r, n + 1));
        for (int r = 1; r <= 101; ++r)
            for (int c = 1; c <= 102; ++c)
                QCOMPARE(Problem.SrcTable(r, c), expected(r, c));
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
        QCOMPARE(w.src.cell(0, 1), std::string(changeM ? "X1" : "x1"));
        QCOMPARE(Problem.LastRow, -1);
        QCOMPARE(Problem.LastCol, -1);
    }

    // A jump of several steps exchanges only the old and the new objective rows.
    void jumpOfMExchangesTwoRowsOnly()
    {
        Window w;
        w.setN(13);
        w.stepM(12);
        fillUsedPart();
        w.setM(2);
        for (int c = 1; c <= 14; ++c) {
            QCOMPARE(Problem.SrcTable(3, c), state::Extended(13000 + c));
            QCOMPARE(Problem.SrcTable(13, c), state::Extended(3000 + c));
            QCOMPARE(Problem.SrcTable(4, c), state::Extended(4000 + c));
        }
        w.setM(3);
        for (int c = 1; c <= 14; ++c) {
            QCOMPARE(Problem.SrcTable(3, c), state::Extended(4000 + c)); // equation 4, not 3
            QCOMPARE(Problem.SrcTable(4, c), state::Extended(13000 + c));
        }
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
    }

    // A change of n leaves a basis entry above the new n; the next change of m repairs it.
    void basisAboveNIsRepairedByTheNextChangeOfM()
    {
        Window w;
        Problem.Basis[2] = 4;
        w.src.setCell(0, 2, "X4");
        w.setN(3);
        QCOMPARE(Problem.Basis[2], 4);
        QCOMPARE(w.src.cell(0, 2), std::string("X4"));
        w.setM(3); // turned back to 2
        QCOMPARE(Problem.EquationCount, 2);
        QCOMPARE(w.spinM.text(), std::string("2"));
        QCOMPARE(Problem.Basis[2], 2);
        QCOMPARE(w.src.cell(0, 2), std::string("X2"));
        QCOMPARE(Problem.Basis[1], 1);
    }

    void fullCapacity()
    {
        Window w;
        for (int c = 1; c <= 4; ++c)
            Problem.SrcTable(3, c) = 500 + c; // the objective row
        for (int r = 1; r <= 3; ++r)
            Problem.SrcTable(r, 5) = 70 + r; // the free terms
        w.setN(101);
        w.setM(100);
        QCOMPARE(Problem.EquationCount, 100);
        QCOMPARE(Problem.VariableCount, 101);
        QCOMPARE(w.src.rowCount(), 102);
        QCOMPARE(w.src.colCount(), 103);
        QCOMPARE(w.results.colCount(), 103);
        // The objective row reached row 101, b column 102, the last of the table.
        for (int c = 1; c <= 4; ++c)
            QCOMPARE(Problem.SrcTable(101, c), state::Extended(500 + c));
        QCOMPARE(Problem.SrcTable(101, 102), state::Extended(73));
        QCOMPARE(Problem.SrcTable(1, 102), state::Extended(71));
        QCOMPARE(Problem.SrcTable(2, 102), state::Extended(72));
        QCOMPARE(Problem.Basis[100], 100);
        QCOMPARE(w.src.cell(0, 100), std::string("X100"));
        QCOMPARE(w.src.cell(0, 101), std::string("L(x)"));
        QCOMPARE(w.src.cell(101, 0), std::string("X101"));
        QCOMPARE(w.src.cell(102, 0), std::string("b"));
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
        // One step down and back at full size; n cannot go below 101 while m is 100.
        w.setN(100);
        QCOMPARE(Problem.VariableCount, 101);
        QCOMPARE(w.spinN.text(), std::string("101"));
        w.setM(99);
        QCOMPARE(Problem.SrcTable(100, 102), state::Extended(73));
        QCOMPARE(Problem.SrcTable(100, 1), state::Extended(501));
        w.setN(100);
        QCOMPARE(Problem.SrcTable(1, 101), state::Extended(71));
        QCOMPARE(Problem.SrcTable(100, 101), state::Extended(73));
        w.setN(101);
        w.setM(100);
        QCOMPARE(Problem.SrcTable(101, 102), state::Extended(73));
        QCOMPARE(Problem.SrcTable(1, 102), state::Extended(71));
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
    }

    void textThatIsNotANumber()
    {
        Window w;
        w.setN(6);
        w.setM(3);
        w.spinM.setValueCalls = 0;
        w.spinM.setText("abc");
        QCOMPARE(Problem.EquationCount, 1);
        QCOMPARE(w.spinM.text(), std::string("abc")); // 1 needs no correction
        QCOMPARE(w.spinM.setValueCalls, 0);
        QCOMPARE(w.src.rowCount(), 3);

        w.spinN.setText("");
        QCOMPARE(Problem.VariableCount, 2); // read as 2, which m = 1 allows
        QCOMPARE(w.spinN.text(), std::string(""));

        w.setM(1);
        w.setN(6);
        w.setM(3);
        w.spinN.setText("?");
        QCOMPARE(Problem.VariableCount, 4); // read as 2, corrected to m + 1
        QCOMPARE(w.spinN.text(), std::string("4"));
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
    }

    // An error while the value is read: the handler goes on with the
    // initial value, written back and not compared with the other count.
    void errorWhileReadingFallsBackToTheInitialValue()
    {
        Window w;
        w.setN(8);
        w.setM(5);
        fillUsedPart();
        const state::SimplexTable before = Problem.SrcTable;
        w.spinM.failReads = true;
        // The nested change raised by the write-back fails to read as well
        // and writes 2 again, which changes no text: no deeper nesting.
        w.spinM.setText("7");
        w.spinM.failReads = false;
        QCOMPARE(Problem.EquationCount, 2);
        QCOMPARE(w.spinM.text(), std::string("2"));
        for (int c = 1; c <= 9; ++c) {
            QCOMPARE(Problem.SrcTable(3, c), before(6, c));
            QCOMPARE(Problem.SrcTable(6, c), before(3, c));
        }
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);

        w.spinN.failReads = true;
        w.spinN.setText("7");
        w.spinN.failReads = false;
        QCOMPARE(Problem.VariableCount, 4);
        QCOMPARE(w.spinN.text(), std::string("4"));
        VERIFY_GRID_SHOWS_STATE(w.src, w.results);
    }

    // The grid's own selection event can run in the middle of a change and
    // name a cell; the change clears the pending cell at its end whatever happened.
    void pendingCellIsClearedAfterResizeRaisedSelection()
    {
        Window w;
        int selections = 0;
        w.src.onSelectCell = [&](int col, int row) {
            ++selections;
            Problem.LastCol = col;
            Problem.LastRow = row;
        };
        w.setN(6);
        w.setM(3);
        w.src.moveCurrent(7, 4);
        w.setN(5); // column 7 goes: the current cell moves
        QCOMPARE(Problem.LastRow, -1);
        QCOMPARE(Problem.LastCol, -1);
        w.setM(2); // row 4 goes
        QVERIFY(selections >= 3);
        QCOMPARE(Problem.LastRow, -1);
        QCOMPARE(Problem.LastCol, -1);
    }

    // The refresh rewrites every value cell, an emptied or edited one included.
    void refreshRewritesEveryValueCell()
    {
        Window w;
        Problem.SrcTable(1, 1) = -2.5L;
        Problem.SrcTable(2, 5) = 1e20L;
        Problem.SrcTable(3, 2) = -0.0L;
        w.src.setCell(1, 1, "");
        w.src.setCell(3, 3, "12,");
        const int before = w.src.writes;
        editor::refreshValueCells(w.src);
        QCOMPARE(w.src.writes - before, 15);
        QCOMPARE(w.src.cell(1, 1), state::numberToText(-2.5L));
        QCOMPARE(w.src.cell(5, 2), state::numberToText(1e20L));
        QCOMPARE(w.src.cell(2, 3), std::string("0"));
        QCOMPARE(w.src.cell(3, 3), std::string("0"));
        QCOMPARE(w.src.cell(0, 1), std::string("X1"));
    }
};

QTEST_APPLESS_MAIN(TestDimensions)
#include "test_dimensions.moc"
