#include "editor/Dimensions.h"

#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "state/CheckedInt.h"
#include "state/NumberText.h"
#include "state/ProblemState.h"

namespace editor {

using state::addChecked;
using state::Problem;
using state::subChecked;

namespace {

// The values the spin edits hold when the window opens; a change whose value
// cannot be read at all falls back to them.
constexpr int InitialEquationCount = 2;
constexpr int InitialVariableCount = 4;

// Row 0 of a grid: an empty corner, X1..Xn, then "b".
void writeColumnHeaders(GridAccess &grid, int n)
{
    for (int c = 1; c <= n; ++c)
        grid.setCell(c, 0, state::variableName(c));
    grid.setCell(addChecked(n, 1), 0, "b");
}

// m or n from the spin edit, corrected into range; a corrected value is
// written back, which raises the change event again before this returns.
// `correct` returns true when it changed the value.
//
// After a write-back the handler goes on with the value the control then
// shows. Usually that is the value written, but a value corrected to a bound
// can be corrected once more by the nested run (n := 2 with m >= 2 becomes
// m + 1 there): going on with the bound would give the table m >= n and a
// count that the control does not show.
template <typename Correct>
int readCorrected(SpinAccess &spin, int fallback, Correct correct)
{
    int v;
    try {
        v = spin.value();
        if (correct(v)) {
            spin.setValue(v);
            v = spin.value();
        }
    } catch (const std::exception &) {
        // Not compared with the other count on this path.
        v = fallback;
        spin.setValue(v);
        try {
            v = spin.value();
        } catch (const std::exception &) {
            v = fallback;
        }
    }
    return v;
}

} // namespace

void refreshValueCells(GridAccess &srcGrid)
{
    const int lastCol = addChecked(Problem.VariableCount, 1);
    const int lastRow = addChecked(Problem.EquationCount, 1);

    // Tables are mostly runs of equal values (zeros above all): converting
    // each distinct run once keeps a full-size refresh cheap.
    bool haveText = false;
    state::Extended textOf = 0;
    std::string text;
    for (int c = 1; c <= lastCol; ++c) {
        for (int r = 1; r <= lastRow; ++r) {
            const state::Extended v = Problem.SrcTable(r, c);
            if (!haveText || v != textOf || std::signbit(v) != std::signbit(textOf)) {
                text = state::numberToText(v);
                textOf = v;
                haveText = true;
            }
            srcGrid.setCell(c, r, text);
        }
    }
}

void FormCreate(GridAccess &srcGrid, GridAccess &resultsGrid, const SpinAccess &spinM, const SpinAccess &spinN)
{
    const int m = spinM.value();
    Problem.EquationCount = m;
    srcGrid.setRowCount(addChecked(m, 2));

    const int n = spinN.value();
    Problem.VariableCount = n;
    srcGrid.setColCount(addChecked(n, 2));
    resultsGrid.setColCount(addChecked(n, 2));

    srcGrid.setColWidth(0, 100);

    for (int r = 1; r <= m; ++r) {
        Problem.Basis[r] = r;
        srcGrid.setCell(0, r, state::variableName(r));
    }
    srcGrid.setCell(0, addChecked(m, 1), state::ObjectiveLabel);

    writeColumnHeaders(srcGrid, n);

    resultsGrid.setColWidth(0, 100);
    writeColumnHeaders(resultsGrid, n);

    const int lastRow = addChecked(m, 1);
    const int lastCol = addChecked(n, 1);
    for (int r = 1; r <= lastRow; ++r)
        for (int c = 1; c <= lastCol; ++c)
            Problem.SrcTable(r, c) = 0;

    for (int c = 1; c <= lastCol; ++c)
        for (int r = 1; r <= lastRow; ++r)
            srcGrid.setCell(c, r, "0");

    Problem.LastRow = -1;
    Problem.LastCol = -1;
    Problem.ResultRow = 0;
    Problem.InputLocked = false;
}

void SpinEdit_mChange(GridAccess &srcGrid, SpinAccess &spinM)
{
    const int v = readCorrected(spinM, InitialEquationCount, [](int &v) {
        if (v < 1)
            v = 1;
        else if (v > state::MaxEquations)
            v = state::MaxEquations;
        else if (v >= Problem.VariableCount)
            v = subChecked(Problem.VariableCount, 1);
        else
            return false;
        return true;
    });

    // m is read only now: a nested run raised by the write-back has already
    // made the change, and the exchange below is then a row with itself.
    const int objectiveRow = addChecked(Problem.EquationCount, 1);
    const int newObjectiveRow = addChecked(v, 1);
    const int lastCol = addChecked(Problem.VariableCount, 1);
    if (newObjectiveRow != objectiveRow)
        for (int c = 1; c <= lastCol; ++c)
            std::swap(Problem.SrcTable(newObjectiveRow, c), Problem.SrcTable(objectiveRow, c));

    Problem.EquationCount = v;
    srcGrid.setRowCount(addChecked(v, 2));

    const int n = Problem.VariableCount;
    for (int r = 1; r <= v; ++r) {
        const int k = Problem.Basis[r];
        if (k >= 1 && k <= n) {
            srcGrid.setCell(0, r, state::variableName(k));
        } else {
            Problem.Basis[r] = r;
            srcGrid.setCell(0, r, state::variableName(r));
        }
    }
    srcGrid.setCell(0, newObjectiveRow, state::ObjectiveLabel);

    refreshValueCells(srcGrid);

    Problem.LastRow = -1;
    Problem.LastCol = -1;
}

void SpinEdit_nChange(GridAccess &srcGrid, GridAccess &resultsGrid, SpinAccess &spinN)
{
    const int v = readCorrected(spinN, InitialVariableCount, [](int &v) {
        if (v < 2)
            v = 2;
        else if (v > state::MaxVariables)
            v = state::MaxVariables;
        else if (v <= Problem.EquationCount)
            v = addChecked(Problem.EquationCount, 1);
        else
            return false;
        return true;
    });

    // n is read only now, for the same reason as m above.
    const int freeTermCol = addChecked(Problem.VariableCount, 1);
    const int newFreeTermCol = addChecked(v, 1);
    const int lastRow = addChecked(Problem.EquationCount, 1);
    if (newFreeTermCol != freeTermCol)
        for (int r = 1; r <= lastRow; ++r)
            std::swap(Problem.SrcTable(r, newFreeTermCol), Problem.SrcTable(r, freeTermCol));

    Problem.VariableCount = v;
    srcGrid.setColCount(addChecked(v, 2));
    resultsGrid.setColCount(addChecked(v, 2));

    for (int c = 1; c <= v; ++c) {
        const std::string name = state::variableName(c);
        srcGrid.setCell(c, 0, name);
        resultsGrid.setCell(c, 0, name);
    }
    srcGrid.setCell(newFreeTermCol, 0, "b");
    resultsGrid.setCell(newFreeTermCol, 0, "b");

    refreshValueCells(srcGrid);

    Problem.LastRow = -1;
    Problem.LastCol = -1;
}

} // namespace editor
